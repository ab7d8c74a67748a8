/*
 * Stores the points of a line and draws each neighbouring pair as one quad, all in a single
 * untextured command. Points are brought to world space if needed, then to screen pixels, where
 * the quad is widened to both sides. Width and colour follow the point's index, not the distance
 * along the line.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
  // A negative count is taken as 0.
  if (static_cast<size_t>(std::max(0, count)) != points_.size()) ChangeMark::bump();
  points_.resize(static_cast<size_t>(std::max(0, count)));
}

Vector3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount())
    throw std::out_of_range("LineRenderer::getPosition index " + std::to_string(index) + " out of range");
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::setPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount())
    throw std::out_of_range("LineRenderer::setPosition index " + std::to_string(index) + " out of range");
  ChangeMark::assign(points_[static_cast<size_t>(index)], p);
}

void LineRenderer::collect(DrawList& list, const Camera& camera) {
  if (points_.size() < 2) return;
  float mr, mg, mb, ma;
  materialTint(mr, mg, mb, ma);
  auto tint = [&](Color c) { return Color{c.r * mr, c.g * mg, c.b * mb, c.a * ma}; };
  DrawCommand& cmd = list.add(0, sortingOrder(), nullptr);
  const float upp = camera.unitsPerPixel();
  const size_t n = points_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    Vector3 a = useWorldSpace_ ? points_[i] : transform().transformPoint(points_[i]);
    Vector3 b = useWorldSpace_ ? points_[i + 1] : transform().transformPoint(points_[i + 1]);
    Vector3 sa = camera.worldToScreenPoint(a), sb = camera.worldToScreenPoint(b);
    float dx = sb.x - sa.x, dy = sb.y - sa.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Points that fall on the same pixel position give no direction, and the division by the
    // length below would fail. The segment is skipped, but the shares of the others stay as they
    // were.
    if (len <= 0.f) continue;
    // Shares of the way from first to last point: with 5 points, segment 1 runs from 1/4 to 2/4.
    // At least two points are present here, so n - 1 is not zero.
    float ta = static_cast<float>(i) / static_cast<float>(n - 1),
          tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    // Half the width in pixels, as the quad extends to both sides: width 0.1 at 0.01 units per
    // pixel is 10 pixels, 5 on each side.
    float wa = (startWidth_ + (endWidth_ - startWidth_) * ta) / upp * 0.5f;
    float wb = (startWidth_ + (endWidth_ - startWidth_) * tb) / upp * 0.5f;
    // The segment's direction turned a quarter left, with length 1: (3, 4) of length 5 becomes
    // (-0.8, 0.6).
    float nx = -dy / len, ny = dx / len;
    Color ca = tint(Color::lerpUnclamped(startColor_, endColor_, ta));
    Color cb = tint(Color::lerpUnclamped(startColor_, endColor_, tb));
    DrawList::appendQuad(cmd, {{sa.x + nx * wa, sa.y + ny * wa}, ca, {0, 0}},
                         {{sb.x + nx * wb, sb.y + ny * wb}, cb, {1, 0}}, {{sb.x - nx * wb, sb.y - ny * wb}, cb, {1, 1}},
                         {{sa.x - nx * wa, sa.y - ny * wa}, ca, {0, 1}});
  }
}

}  // namespace engine
