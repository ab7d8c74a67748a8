/*
 * Slides a UI rectangle's anchored position in a straight line from where it stands at the start.
 * The "by" form stores that origin and places the rectangle at origin plus change times t; the
 * "to" form works out the change, then hands over to the "by" form's start.
 */
#include "framework/actions/NSMoveByAP.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

NSWidgetRef<NSRectAccess> NSRequireRect(engine::Transform* trans, const char* who) {
  if (!trans) throw std::invalid_argument(std::string(who) + " target is null");
  auto rect = NSActionWidgets::rect(trans->object());
  if (!rect)
    throw std::invalid_argument(std::string(who) + " target \"" + trans->object().name() + "\" is not a UI rectangle");
  return rect;
}

NSMoveByAP::NSMoveByAP(engine::Vector3 deltaVec, float duration) : deltaVector_(deltaVec) { duration_ = duration; }

void NSMoveByAP::startWithTarget(engine::Transform* trans) {
  // Resolved ahead of the base start, so a target without a rectangle throws before the base class
  // does anything.
  rectTrans_ = NSRequireRect(trans, "NSMoveByAP::startWithTarget");
  engine::Vector2 ap = rectTrans_->anchoredPosition();
  originPosition_ = engine::Vector3{ap.x, ap.y, 0.f};
  NSActionInterval::startWithTarget(trans);
}

void NSMoveByAP::step(float t) {
  if (auto* r = rectTrans_.get()) {
    // Computed from the origin, not from the last position, so rounding errors don't pile up: x
    // from 10 with a change of 100 is 35 at t = 0.25.
    engine::Vector3 p = originPosition_ + deltaVector_ * t;
    r->setAnchoredPosition(engine::Vector2{p.x, p.y});
  }
}

NSMoveToAP::NSMoveToAP(engine::Vector3 targetPostion, float duration)
    : NSMoveByAP(engine::Vector3{}, duration), targetPostion_(targetPostion) {}

void NSMoveToAP::startWithTarget(engine::Transform* trans) {
  auto rect = NSRequireRect(trans, "NSMoveToAP::startWithTarget");
  engine::Vector2 ap = rect->anchoredPosition();
  // Worked out again at each start: going to x = 100 from x = 30 gives a change of 70.
  deltaVector_ = targetPostion_ - engine::Vector3{ap.x, ap.y, 0.f};
  NSMoveByAP::startWithTarget(trans);
}
