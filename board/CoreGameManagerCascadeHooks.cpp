// The operations the cascade calls in their simplest form: the letter flight;
// and the curve of the removed piece's flight.
#include <cmath>
#include <memory>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "framework/actions/NSActions.h"

// --- the removed piece's flight ---
std::shared_ptr<NSBezierTo> CoreGameManager::moveWithParabola(Cap* cap, engine::Vector2 startPoint,
                                                              engine::Vector2 endPoint, float deltaTime) {
  // The curve of the removed piece's flight off the board.
  (void)cap;
  const int r = BoardRandom::effects().range(50, 200);
  const float W = static_cast<float>(kPadRadioWidth);
  const float H = static_cast<float>(kPadRadioHeight);
  const float sx = startPoint.x, sy = startPoint.y, ex = endPoint.x, ey = endPoint.y;
  const float top = sy + static_cast<float>(r);
  auto curve =
      std::make_shared<NSBezier>(engine::Vector3{sx, sy, 0.f}, engine::Vector3{sx, top, 0.f},
                                 engine::Vector3{sx + std::floor((ex + 60.f * W - sx) * 0.5f),
                                                 std::floor(top + ((ey + 180.f * H) - top) * 0.5f) + 200.f * H, 0.f},
                                 engine::Vector3{ex - 30.f * W, ey + 40.f, 0.f});
  return std::make_shared<NSBezierTo>(curve, deltaTime);
}

// --- letters ---
void CoreGameManager::startLetterFlyAnimation(Cap* willRemovedCap) {
  if (willRemovedCap) willRemovedCap->removeChildBonus();
}
