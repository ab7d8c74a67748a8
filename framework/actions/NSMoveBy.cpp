/*
 * Sets the position as start plus change times t, so steps do not accumulate and may skip values.
 */
#include "framework/actions/NSMoveBy.h"

#include <stdexcept>

NSMoveBy::NSMoveBy(engine::Vector3 deltaVec, float duration) : deltaVector_(deltaVec) { duration_ = duration; }

void NSMoveBy::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSMoveBy::startWithTarget target is null");
  originPosition_ = trans->localPosition();
  NSActionInterval::startWithTarget(trans);
}

void NSMoveBy::step(float t) {
  if (engine::Transform* tr = originalTransform()) tr->setLocalPosition(originPosition_ + deltaVector_ * t);
}

NSMoveTo::NSMoveTo(engine::Vector3 targetPostion, float duration)
    : NSMoveBy(engine::Vector3{}, duration), targetPostion_(targetPostion) {}

void NSMoveTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSMoveTo::startWithTarget target is null");
  // Must precede the base start, which records the same position as origin: from x = 1 to 4 the
  // change is 3, and t = 0.5 gives 2.5.
  deltaVector_ = targetPostion_ - trans->localPosition();
  NSMoveBy::startWithTarget(trans);
}
