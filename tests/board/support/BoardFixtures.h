#pragma once
// Board layouts for the move and cascade tests: a full board without lines in
// four background colours (Blue, Yellow, Orange, Pink), over which a test lays
// its own pieces, Red and Green staying free for the lines it builds.
#include <vector>

#include "support/BoardHarness.h"

namespace boardtest {

// The 60 cells with background colours, then `overrides` in their cells.
std::vector<PieceSpec> backgroundBoard(const std::vector<PieceSpec>& overrides);
// A piece spec of a colour cap.
PieceSpec colourCap(int x, int y, CapType kind);
// A screen as tall as the board's reference size, so that every cell is on it.
void useBoardScreen();

}  // namespace boardtest
