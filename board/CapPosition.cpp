#include "board/CapPosition.h"

std::string CapPosition::ToPosKey() const { return std::to_string(x) + "," + std::to_string(y); }

bool CapPosition::isOnBoard() const { return x >= 0 && x <= 7 && y >= 0 && y <= 14 && ((x + y) & 1) == 1; }
