/*
 * Builds a cell's dictionary key and tests whether a position is a cell.
 */
#include "board/CapPosition.h"

std::string CapPosition::ToPosKey() const { return std::to_string(x) + "," + std::to_string(y); }

// (0, 1) sums to 1 and passes; (1, 1) sums to 2 and fails.
bool CapPosition::isOnBoard() const { return isInBounds() && ((x + y) & 1) == 1; }
