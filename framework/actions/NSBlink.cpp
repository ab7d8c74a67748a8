/*
 * Flips visibility whenever progress passes the next of 2 x blinkCount evenly spaced marks, with
 * indexer_ naming the mark awaited.
 */
#include "framework/actions/NSBlink.h"

#include <stdexcept>

#include "framework/actions/TransformExtend.h"

namespace {
float singleTimeOf(int blinkCount) {
  if (blinkCount <= 0) throw std::invalid_argument("NSBlink::NSBlink blink count must > 0!");
  return 1.f / static_cast<float>(blinkCount * 2);
}
}  // namespace

NSBlink::NSBlink(int blinkCount, float duration) : singleTime_(singleTimeOf(blinkCount)) { duration_ = duration; }

void NSBlink::startWithTarget(engine::Transform* trans) {
  visible_ = true;
  indexer_ = 1;
  NSActionInterval::startWithTarget(trans);
  TransformExtend::setTransformVisible(trans, true);
}

void NSBlink::step(float t) {
  // With blinkCount 2 the marks are 0.25, 0.5, 0.75 and 1; a large jump in t still flips once.
  if (t >= singleTime_ * static_cast<float>(indexer_)) {
    visible_ = !visible_;
    TransformExtend::setTransformVisible(originalTransform(), visible_);
    ++indexer_;
  }
}

void NSBlink::onEnd() {
  NSActionInterval::onEnd();
  TransformExtend::setTransformVisible(originalTransform(), true);
}
