#pragma once
// A board cell in doubled-row coordinates: x is the column (0..kMaxX), y the
// doubled row (0..kMaxY, upward on the screen). A cell exists where x + y is odd.
// Every dictionary of cells is keyed by the text "x,y" (ToPosKey).
#include <string>

struct CapPosition {
  // The board's bounds: columns 0..kMaxX, doubled rows 0..kMaxY.
  static constexpr int kMaxX = 7;
  static constexpr int kMaxY = 14;

  int x = 0;
  int y = 0;

  CapPosition() = default;
  CapPosition(int x_, int y_) : x(x_), y(y_) {}

  // "x,y" in decimal, a minus sign for negative values, no leading zeros.
  std::string ToPosKey() const;
  // Whether the position lies within the bounds, whatever its parity.
  bool isInBounds() const { return x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY; }
  // Whether the cell is one of the 60 cells of the board.
  bool isOnBoard() const;

  bool operator==(const CapPosition&) const = default;
};
