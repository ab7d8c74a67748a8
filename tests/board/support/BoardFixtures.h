#pragma once
// Board layouts for the move and cascade tests: a full board without lines in
// four background colours (Blue, Yellow, Orange, Pink), over which a test lays
// its own pieces, Red and Green staying free for the lines it builds.
#include <vector>

#include "engine/core/Vector2.h"
#include "support/BoardHarness.h"

namespace boardtest {

// The 60 cells with background colours, then `overrides` in their cells.
std::vector<PieceSpec> backgroundBoard(const std::vector<PieceSpec>& overrides);
// The description of a colour cap to lay on the board.
PieceSpec colourCap(int x, int y, CapType kind);
// A screen as tall as the board's reference size, so that every cell is on it.
void useBoardScreen();

}  // namespace boardtest

namespace boardtest {

// A settled round whose board is then laid out exactly (background plus the
// test's pieces), on a board-sized screen with a fresh event system.
class MoveBoard {
 public:
  explicit MoveBoard(uint64_t seed = 5, RoundFixture f = endlessRound());
  // A round the moves of a test never win: its goal lies far beyond them.
  static RoundFixture endlessRound();
  BoardHarness h;
  CoreGameManager& gm;
  // Lays out the background with these pieces over it; touch on, nothing selected, the sound log empty.
  void lay(const std::vector<PieceSpec>& overrides);
  // Steps until the board is settled again (touch on and combo count 0); false at the bound.
  bool settle(int maxSteps = 3000);
  // Screen position of a cell's centre.
  engine::Vector2 screenOf(int x, int y) const;
  // A pointer drag from a cell's centre by `delta` screen pixels.
  void dragFrom(int x, int y, engine::Vector2 delta);
};

}  // namespace boardtest
