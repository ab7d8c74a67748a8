#pragma once
// The one way other code starts, stops and counts actions on a scene object.
// The first use creates the scheduler (NSActionManager on "_NSActionManager").
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/actions/NSAction.h"

class NSActionManager;

class TransformExtend {
 public:
  // Starts `action` on `trans` (the concrete class's start).
  static void runAction(engine::Transform* trans, const std::shared_ptr<NSAction>& action);
  // Runs the actions one after another, as one NSSequence.
  static void runActions(engine::Transform* trans, std::vector<std::shared_ptr<NSFiniteTimeAction>> actions);
  // Calls `fn` once, in the first fixed step after `delayTime` has passed.
  static void callByDelay(engine::Transform* trans, NSVoidFunc fn, float delayTime);
  static std::shared_ptr<NSAction> getActionByTag(engine::Transform* trans, int tag);
  static void stopActionByTag(engine::Transform* trans, int tag);
  // Removes `action` where it stands (no onEnd); `trans` is not used.
  static void stopAction(engine::Transform* trans, const std::shared_ptr<NSAction>& action);
  // Removes every scheduled action of `trans`, composite trees included.
  static void stopAllAction(engine::Transform* trans);
  static int numberOfRunningActions(engine::Transform* trans);
  // Shows or hides the object without deactivating it: its renderer, else its
  // UI image, else its canvas renderer's alpha. Nothing when it has none.
  static void setTransformVisible(engine::Transform* trans, bool isVisible);

  // The shared scheduler, created on first use.
  static NSActionManager& actionManager();
};
