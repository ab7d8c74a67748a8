#include "lobby/boards/SlideInPanel.h"

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/actions/NSEaseBounce.h"
#include "framework/actions/NSMoveBy.h"
#include "framework/actions/TransformExtend.h"

void SlideInPanel::slideIn(engine::Transform* panel) {
  if (!panel) return;
  const engine::Vector3 p = panel->localPosition();
  std::vector<std::shared_ptr<NSFiniteTimeAction>> steps{
      std::make_shared<NSMoveTo>(engine::Vector3{p.x, FirstY, p.z}, 0.1f),
      std::make_shared<NSEaseBounceOut>(std::make_shared<NSMoveTo>(engine::Vector3{p.x, FinalY, p.z}, 0.3f))};
  TransformExtend::runActions(panel, std::move(steps));
}
