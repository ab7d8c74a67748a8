#pragma once
// The fall and refill geometry both board games share: after a removal every
// piece falls by two rows per removed cell below it in its column, and the new
// pieces of a column are entered one above the other above the grid (rows
// kMaxY + 1, + 3, ... in even columns, kMaxY + 2, + 4, ... in odd ones) until
// their fall brings them into the grid.
#include <vector>

#include "board/CapPosition.h"

namespace boardcore {

// The cell of the k-th new piece (k from 0) of a column.
inline CapPosition refillCell(int column, int k, int maxY = CapPosition::kMaxY) {
  return {column, maxY + (column % 2 == 0 ? 1 : 2) + 2 * k};
}

// The removed cells below `cell` in its column: the piece there falls by that many cells.
inline int fallCells(const std::vector<CapPosition>& removed, CapPosition cell) {
  int f = 0;
  for (const CapPosition& r : removed)
    if (r.x == cell.x && r.y < cell.y) ++f;
  return f;
}

// Where a piece falls to, and how far it moves on screen, for `cells` cells of fall.
inline CapPosition fallTarget(CapPosition cell, int cells) { return {cell.x, cell.y - 2 * cells}; }
inline float fallDistance(int cells, int capSize = 80) { return static_cast<float>(capSize * cells); }

}  // namespace boardcore
