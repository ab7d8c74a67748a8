/*
 * Gives the mask's area on screen by projecting the four world corners and taking their extremes.
 * A rotated mask therefore yields the larger box around it, and points on the box's edges count as
 * inside.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::awake() { object().useTransform<RectTransform>(); }

Rect RectMask::screenRect() const {
  auto* rt = RectTransform::of(object());
  // Without a rect transform the result is an empty rectangle at the origin.
  if (!rt) return {};
  auto corners = rt->worldCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& c : corners) {
    Vector2 s = rt->worldToScreenPoint(c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectMask::containsScreenPoint(Vector2 p) const {
  Rect r = screenRect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace engine
