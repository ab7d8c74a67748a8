/*
 * Moves a target along a cubic curve by setting its position from the curve at each step. The
 * actions differ in where the curve starts: NSBezierBy builds its own shifted copy, while the two
 * others write the start position into p0 of the curve they were given. Each start must therefore
 * come before the first step.
 */
#include "framework/actions/NSBezierBy.h"

#include <stdexcept>
#include <string>

#include "framework/actions/NSMoveByAP.h"

namespace {
// Runs in the initialiser lists, so a null curve stops construction and later code can dereference
// bezier_ unchecked.
std::shared_ptr<NSBezier> required(std::shared_ptr<NSBezier> b, const char* who) {
  if (!b) throw std::invalid_argument(std::string(who) + " bezier is null");
  return b;
}
}  // namespace

NSBezierBy::NSBezierBy(std::shared_ptr<NSBezier> bezier, float duration)
    : bezier_(required(std::move(bezier), "NSBezierBy::NSBezierBy")) {
  duration_ = duration;
}

void NSBezierBy::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSBezierBy::startWithTarget target is null");
  engine::Vector3 p = trans->localPosition();
  // The given p0 is ignored and the other points are offsets: from (2,0,0), a p3 of (5,0,0) ends
  // the move at (7,0,0).
  targetBezier_ = NSBezier(p, p + bezier_->p1, p + bezier_->p2, p + bezier_->p3);
  NSActionInterval::startWithTarget(trans);
}

void NSBezierBy::step(float t) {
  if (engine::Transform* tr = originalTransform()) tr->setLocalPosition(targetBezier_.getPoint(t));
}

NSBezierTo::NSBezierTo(std::shared_ptr<NSBezier> bezier, float duration)
    : bezier_(required(std::move(bezier), "NSBezierTo::NSBezierTo")) {
  duration_ = duration;
}

void NSBezierTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSBezierTo::startWithTarget target is null");
  bezier_->p0 = trans->localPosition();
  NSActionInterval::startWithTarget(trans);
}

void NSBezierTo::step(float t) {
  if (engine::Transform* tr = originalTransform()) tr->setLocalPosition(bezier_->getPoint(t));
}

NSBezierToAP::NSBezierToAP(std::shared_ptr<NSBezier> bezier, float duration)
    : bezier_(required(std::move(bezier), "NSBezierToAP::NSBezierToAP")) {
  duration_ = duration;
}

void NSBezierToAP::startWithTarget(engine::Transform* trans) {
  rectTrans_ = NSRequireRect(trans, "NSBezierToAP::startWithTarget");
  engine::Vector2 ap = rectTrans_->anchoredPosition();
  bezier_->p0 = engine::Vector3{ap.x, ap.y, 0.f};
  NSActionInterval::startWithTarget(trans);
}

void NSBezierToAP::step(float t) {
  // The reference reads as null once the element is destroyed, and the step then does nothing.
  if (auto* r = rectTrans_.get()) {
    engine::Vector3 p = bezier_->getPoint(t);
    r->setAnchoredPosition(engine::Vector2{p.x, p.y});
  }
}
