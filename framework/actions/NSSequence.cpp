/*
 * Plays children in order by starting one, then polling its finished flag in update before
 * starting the next. The total duration is the sum of the children's, but progress follows their
 * flags, not that sum. Starting again rewinds to the first child.
 */
#include "framework/actions/NSSequence.h"

#include <stdexcept>

NSSequence::NSSequence(std::vector<std::shared_ptr<NSFiniteTimeAction>> actions) : actions_(std::move(actions)) {
  for (auto& a : actions_) {
    if (!a) throw std::invalid_argument("NSSequence::NSSequence an action is null");
    duration_ += a->duration();
  }
}

void NSSequence::startWithTarget(engine::Transform* trans) {
  currentIndex_ = 0;
  currentAction_.reset();
  NSActionInterval::startWithTarget(trans);
  // With no first child to wait for, there is nothing to run: done at once.
  if (actions_.empty()) {
    onEnd();
    return;
  }
  try {
    // The base start came first, so a first child that throws must not leave the sequence behind.
    riseActions();
  } catch (...) {
    withdrawAfterFailedStart();
    throw;
  }
}

void NSSequence::riseActions() {
  auto child = actions_.at(static_cast<size_t>(currentIndex_));
  // From here on the index names the next child, which is why update compares it with the size to
  // detect the end.
  ++currentIndex_;
  currentAction_ = child;
  child->startWithTarget(originalTransform());
}

void NSSequence::update(float /*deltaTime*/) {
  if (readyForDeleting_ || !currentAction_ || !currentAction_->readyForDeleting()) return;
  if (currentIndex_ < static_cast<int>(actions_.size()))
    riseActions();
  else
    onEnd();
}
