#pragma once
// A board cell in doubled-row coordinates: x is the column (0..7), y the
// doubled row (0..14, upward on the screen). A cell exists where x + y is odd.
// Every dictionary of cells is keyed by the text "x,y" (ToPosKey).
#include <string>

struct CapPosition {
  int x = 0;
  int y = 0;

  CapPosition() = default;
  CapPosition(int x_, int y_) : x(x_), y(y_) {}

  // "x,y" in decimal, a minus sign for negative values, no leading zeros.
  std::string ToPosKey() const;
  // Whether the cell is one of the 60 cells of the board.
  bool isOnBoard() const;

  bool operator==(const CapPosition&) const = default;
};
