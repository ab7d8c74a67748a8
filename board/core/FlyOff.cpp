/*
 * Draws the random numbers of a removed piece's flight and builds its cubic path; each draw
 * advances the stream passed in, so the order of the calls decides which flight a given stream
 * yields.
 */
#include "board/core/FlyOff.h"

#include <cmath>

namespace boardcore {

FlyOffPlan drawFlyOff(engine::Random& fx) {
  FlyOffPlan p;
  p.side = fx.range(0, 2) == 0 ? 1 : -1;
  p.distance = fx.range(100, 240);
  p.durationStep = fx.range(0, 5);
  return p;
}

std::shared_ptr<NSBezierTo> flyOffCurve(engine::Random& fx, engine::Vector2 start, engine::Vector2 end, float duration,
                                        int padWidth, int padHeight) {
  const int r = fx.range(50, 200);
  const float W = static_cast<float>(padWidth);
  const float H = static_cast<float>(padHeight);
  const float sx = start.x, sy = start.y, ex = end.x, ey = end.y;
  const float top = sy + static_cast<float>(r);
  // With both pads 1, start (0, 116), end (100, -81) and r = 50, the control points are (0, 166)
  // and (80, 332), and the curve stops at (70, -41).
  auto curve =
      std::make_shared<NSBezier>(engine::Vector3{sx, sy, 0.f}, engine::Vector3{sx, top, 0.f},
                                 engine::Vector3{sx + std::floor((ex + 60.f * W - sx) * 0.5f),
                                                 std::floor(top + ((ey + 180.f * H) - top) * 0.5f) + 200.f * H, 0.f},
                                 engine::Vector3{ex - 30.f * W, ey + 40.f, 0.f});
  return std::make_shared<NSBezierTo>(curve, duration);
}

float drawSpin(engine::Random& fx) { return 360.f * static_cast<float>(fx.range(0, 2)); }

}  // namespace boardcore
