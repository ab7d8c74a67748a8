/*
 * Changes a UI rectangle's size delta linearly with t, using the same split as the anchored moves:
 * the "to" form turns its goal into a change and the "by" form captures the origin and applies it.
 */
#include "framework/actions/NSResizeByAP.h"

#include "framework/actions/NSMoveByAP.h"

NSResizeByAP::NSResizeByAP(engine::Vector2 deltaVec, float duration) : deltaVector_(deltaVec) { duration_ = duration; }

void NSResizeByAP::startWithTarget(engine::Transform* trans) {
  rectTrans_ = NSRequireRect(trans, "NSResizeByAP::startWithTarget");
  originSizeDelta_ = rectTrans_->sizeDelta();
  NSActionInterval::startWithTarget(trans);
}

void NSResizeByAP::step(float t) {
  // An origin width of 200 with a change of -50 gives 175 at t = 0.5.
  if (auto* r = rectTrans_.get()) r->setSizeDelta(originSizeDelta_ + deltaVector_ * t);
}

NSResizeToAP::NSResizeToAP(engine::Vector2 targetSizeDelta, float duration)
    : NSResizeByAP(engine::Vector2{}, duration), targetSizeDelta_(targetSizeDelta.x, targetSizeDelta.y, 0.f) {}

void NSResizeToAP::startWithTarget(engine::Transform* trans) {
  auto rect = NSRequireRect(trans, "NSResizeToAP::startWithTarget");
  // Must be set before the "by" start runs, and afresh on each start, because it depends on the
  // size at that moment.
  deltaVector_ = engine::Vector2{targetSizeDelta_.x, targetSizeDelta_.y} - rect->sizeDelta();
  NSResizeByAP::startWithTarget(trans);
}
