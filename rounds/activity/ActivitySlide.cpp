/*
 * Moves a board's panel in from above and out again as action sequences on its transform, with an
 * optional step at the end. `slideOutAndClose` joins the way out to closing the board, using the
 * caller's flag to let it happen once.
 */
#include "rounds/activity/ActivitySlide.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

namespace ActivitySlide {

void slideIn(engine::SceneObject* panel, std::function<void()> then) {
  // Without a panel `then` is not run, unlike in `slideOut`.
  if (!panel) return;
  engine::Transform* t = &panel->transform();
  const engine::Vector3 p = t->localPosition();
  std::vector<std::shared_ptr<NSFiniteTimeAction>> steps{
      std::make_shared<NSMoveTo>(engine::Vector3{p.x, FirstY, p.z}, 0.1f),
      std::make_shared<NSEaseBounceOut>(std::make_shared<NSMoveTo>(engine::Vector3{p.x, FinalY, p.z}, 0.3f))};
  // Goes last, so it runs after both moves, 0.1 and 0.3 long, have ended.
  if (then) steps.push_back(std::make_shared<NSCallFunc>(std::move(then)));
  TransformExtend::runActions(t, std::move(steps));
}

void slideOut(engine::SceneObject* panel, std::function<void()> then) {
  if (!panel) {
    // Called unchecked, so `then` must hold a function.
    then();
    return;
  }
  engine::Transform* t = &panel->transform();
  // A slide-in still running would go on setting the position against the move out.
  TransformExtend::stopAllAction(t);
  const engine::Vector3 p = t->localPosition();
  TransformExtend::runActions(
      t, {std::make_shared<NSEaseExponentialIn>(std::make_shared<NSMoveTo>(
              engine::Vector3{p.x, static_cast<float>(engine::Device::screenHeight()), p.z}, 0.3f)),
          std::make_shared<NSCallFunc>(std::move(then))});
}

void slideOutAndClose(engine::Component& board, engine::SceneObject* panel, bool& isClose, bool tapSound) {
  if (isClose) return;
  isClose = true;
  if (tapSound) RoundScreens::tapSound();
  // The board may be destroyed during the slide; the handle then turns empty and the callback does
  // nothing.
  engine::Handle<engine::Component> self(&board);
  slideOut(panel, [self] {
    if (self) NSUIExtend::CCClose(&self->transform());
  });
}

}  // namespace ActivitySlide
