#include "framework/actions/NSAction.h"

#include <algorithm>
#include <stdexcept>

#include "framework/actions/NSActionManager.h"
#include "framework/actions/TransformExtend.h"

void NSAction::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSAction::startWithTarget target is null");
  // Registration hands the scheduler a share of the action, so it must already be shared.
  std::shared_ptr<NSAction> self = weak_from_this().lock();
  if (!self) throw std::logic_error("NSAction::startWithTarget the action must be held by a std::shared_ptr");
  target_ = engine::Handle<engine::SceneObject>(&trans->object());
  readyForDeleting_ = false;
  TransformExtend::actionManager().AddAction(std::move(self));
}

void NSAction::withdrawAfterFailedStart() noexcept {
  if (NSActionManager* am = NSActionManager::sharedActionManager()) {
    try {
      am->RemoveAction(this);
    } catch (...) {
      // Off the main thread the registration itself was refused; nothing to take back.
    }
  }
}

void NSActionInterval::startWithTarget(engine::Transform* trans) {
  elapsed_ = 0.f;
  NSAction::startWithTarget(trans);
}

void NSActionInterval::update(float deltaTime) {
  elapsed_ += deltaTime;
  // A zero (or negative) duration is complete on its first step.
  float t = duration_ > 0.f ? std::max(0.f, std::min(elapsed_ / duration_, 1.f)) : 1.f;
  step(t);
  if (t >= 1.f) onEnd();
}
