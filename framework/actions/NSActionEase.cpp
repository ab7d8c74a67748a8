/*
 * Drives one interval action by hand: the ease alone stays scheduled and forwards its curved time
 * to the inner step.
 */
#include "framework/actions/NSActionEase.h"

#include <stdexcept>

#include "framework/actions/NSActionManager.h"
#include "framework/actions/TransformExtend.h"

NSActionEase::NSActionEase(std::shared_ptr<NSActionInterval> innerAct) : innerAction_(std::move(innerAct)) {
  if (!innerAction_) throw std::invalid_argument("NSActionEase::NSActionEase innerAct is null");
  duration_ = innerAction_->duration();
}

void NSActionEase::startWithTarget(engine::Transform* trans) {
  NSActionInterval::startWithTarget(trans);
  try {
    innerAction_->startWithTarget(trans);
  } catch (...) {
    withdrawAfterFailedStart();
    throw;
  }
  // Left scheduled, the inner action would also step itself, with uncurved time.
  TransformExtend::actionManager().RemoveAction(innerAction_.get());
}

void NSActionEase::step(float t) { innerAction_->step(ease(t)); }
