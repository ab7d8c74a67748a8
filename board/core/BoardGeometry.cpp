/*
 * Steps between neighbouring cells and converts cells to positions and back. Each of the six steps
 * changes x + y by an even amount, so walking the grid stays on cells of one parity.
 */
#include "board/core/BoardGeometry.h"

#include <cmath>

namespace boardcore {

CapPosition neighbourPosition(CapPosition p, CapDirection d) {
  switch (d) {
    case CapDirection::SE: return {p.x + 1, p.y - 1};
    case CapDirection::S: return {p.x, p.y - 2};
    case CapDirection::SW: return {p.x - 1, p.y - 1};
    case CapDirection::NW: return {p.x - 1, p.y + 1};
    case CapDirection::N: return {p.x, p.y + 2};
    case CapDirection::NE: return {p.x + 1, p.y + 1};
    default: return {-1, -1};
  }
}

float angleOfDirection(CapDirection d) {
  switch (d) {
    case CapDirection::SE: return 60.f;
    case CapDirection::S: return 0.f;
    case CapDirection::SW: return -60.f;
    case CapDirection::NW: return -120.f;
    case CapDirection::N: return 180.f;
    case CapDirection::NE: return 120.f;
    default: return 0.f;
  }
}

engine::Vector3 GridMetrics::positionOf(CapPosition cell) const {
  const int ox = static_cast<int>(std::floor(origin.x));
  const int oy = static_cast<int>(std::floor(origin.y));
  const int px = ox + capSize * cell.x + capSize / 2;
  // Multiplying before halving keeps the half cell of odd rows: with the default metrics, cell (0,
  // 1) is centred at (40, 196).
  const int py = oy + (capSize * cell.y) / 2 + capSize / 2;
  return {static_cast<float>(px), static_cast<float>(py), 0.f};
}

CapPosition GridMetrics::cellAt(engine::Vector2 position) const {
  const float dx = position.x - origin.x;
  const float dy = position.y - origin.y;
  if (dx < 0.f || dy < 0.f) return {-1, -1};
  const int x = static_cast<int>(std::floor(dx)) / capSize;
  const int d = static_cast<int>(dy);
  // Even columns hold the odd rows, half a cell higher: x = 0, d = 80 gives 2 * (40 / 80) + 1 = 1.
  // Truncation toward zero also gives row 1 for d below 40.
  const int y = (x % 2 == 0) ? 2 * ((d - capSize / 2) / capSize) + 1 : 2 * (d / capSize);
  return {x, y};
}

}  // namespace boardcore
