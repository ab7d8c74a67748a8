// The round-end sweep: every cap slides off the bottom of the board, column by
// column from the left. The caps stay in the cell dictionary; the round
// screens take over from here.
#include <cmath>

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {
constexpr float kOffBoardY = -40.f;

std::shared_ptr<NSMoveTo> slideOff(Cap* cap) {
  const engine::Vector3 from = cap->transform().localPosition();
  const engine::Vector3 to{from.x, kOffBoardY, from.z};
  const float distance = std::fabs(from.y - to.y);
  const float duration = distance / (static_cast<float>(engine::Device::screenHeight()) * 3.f);
  return std::make_shared<NSMoveTo>(to, duration);
}
}  // namespace

void CoreGameManager::removeCapsByVerticalLine() {
  for (int x = 0; x <= kMaxX; ++x)
    for (int y = x % 2 == 0 ? 1 : 0; y <= kMaxY; y += 2) {
      Cap* cap = capAt({x, y});
      if (!cap) continue;
      const float wait = 0.3f + 0.15f * static_cast<float>(x);
      TransformExtend::runActions(&cap->transform(), {std::make_shared<NSDelayTime>(wait), slideOff(cap)});
    }
}

void CoreGameManager::removeCapsByVLine() {
  saveData->capDic.forEach([](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* cap = h.get()) TransformExtend::runAction(&cap->transform(), slideOff(cap));
  });
}
