#pragma once
// The hexagonal grid both board games stand on: the six neighbour directions
// with their cell steps and swap turn angles, and the mapping between cells
// and positions in the pieces' layer (integer arithmetic, truncating division).
#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace boardcore {

// The directions in the order the neighbour test walks them.
inline constexpr CapDirection kDirectionOrder[6] = {CapDirection::SE, CapDirection::S, CapDirection::SW,
                                                    CapDirection::NW, CapDirection::N, CapDirection::NE};

// The neighbour cell in a direction; (-1, -1) for UNKOWN or any other value.
CapPosition neighbourPosition(CapPosition p, CapDirection d);
// The turn that points a swapped piece back at its old cell; 0 for UNKOWN.
float angleOfDirection(CapDirection d);

// Cell centres and cells under a position, for a grid of `capSize` units from `origin`.
struct GridMetrics {
  int capSize = 80;
  engine::Vector2 origin{0.f, 116.f};

  engine::Vector3 positionOf(CapPosition cell) const;
  // (-1, -1) left of or below the origin; no upper bound.
  CapPosition cellAt(engine::Vector2 position) const;
};

// The first direction whose neighbour of `a` is `b` (found through `lookup(cell)`), else UNKOWN.
template <class Piece, class Lookup>
CapDirection directionBetween(const Piece* a, const Piece* b, Lookup&& lookup) {
  if (!a) return CapDirection::UNKOWN;
  for (CapDirection d : kDirectionOrder) {
    const Piece* n = lookup(neighbourPosition(a->pos, d));
    if (n && n == b) return d;
  }
  return CapDirection::UNKOWN;
}

}  // namespace boardcore
