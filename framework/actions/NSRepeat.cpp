/*
 * Both wrappers start an inner action and poll its finished flag to know when a pass is over.
 * NSRepeat counts passes in update and ends after the last one; NSRepeatForever makes its check in
 * step and has no ending of its own. Each refuses a null inner action in its constructor, so later
 * code uses the pointer unchecked.
 */
#include "framework/actions/NSRepeat.h"

#include <stdexcept>

NSRepeat::NSRepeat(std::shared_ptr<NSFiniteTimeAction> innerAct, int times)
    : times_(times), innerAction_(std::move(innerAct)) {
  if (!innerAction_) throw std::invalid_argument("NSRepeat::NSRepeat innerAct is null");
  // Three passes of a 2 s action report 6 s, but update goes by the inner action's flag, not by
  // this figure.
  duration_ = innerAction_->duration() * static_cast<float>(times_);
}

void NSRepeat::startWithTarget(engine::Transform* trans) {
  // Counts passes started, this first one included.
  indexer_ = 1;
  NSActionInterval::startWithTarget(trans);
  try {
    innerAction_->startWithTarget(trans);
  } catch (...) {
    // The base start has already happened, so it has to be undone before the exception goes on.
    withdrawAfterFailedStart();
    throw;
  }
}

void NSRepeat::update(float /*deltaTime*/) {
  if (readyForDeleting_ || !innerAction_->readyForDeleting()) return;
  if (indexer_ < times_) {
    ++indexer_;
    innerAction_->startWithTarget(originalTransform());
  } else {
    onEnd();
  }
}

NSRepeatForever::NSRepeatForever(std::shared_ptr<NSFiniteTimeAction> innerAct) : innerAction_(std::move(innerAct)) {
  if (!innerAction_) throw std::invalid_argument("NSRepeatForever::NSRepeatForever innerAct is null");
}

void NSRepeatForever::startWithTarget(engine::Transform* trans) {
  NSAction::startWithTarget(trans);
  try {
    innerAction_->startWithTarget(trans);
  } catch (...) {
    withdrawAfterFailedStart();
    throw;
  }
}

void NSRepeatForever::step(float /*delta*/) {
  if (innerAction_->readyForDeleting()) innerAction_->startWithTarget(originalTransform());
}
