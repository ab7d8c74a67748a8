/*
 * Scales a target by adding a growing share of a fixed change to the scale captured at the start.
 * The three classes differ in how that change arises: given directly, as the distance to a goal,
 * or as a factor of the current scale. All of them end in NSScaleBy's start, which captures the
 * origin, and share its step.
 */
#include "framework/actions/NSScaleBy.h"

#include <stdexcept>

NSScaleBy::NSScaleBy(float scaleAll, float duration)
    : NSScaleBy(engine::Vector3{scaleAll, scaleAll, scaleAll}, duration) {}
// The change is added, not multiplied: 0.5 takes a scale of 1 to 1.5 and a scale of 2 to 2.5.
NSScaleBy::NSScaleBy(engine::Vector3 scaleDetal, float duration) : detalScale_(scaleDetal) { duration_ = duration; }

void NSScaleBy::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSScaleBy::startWithTarget target is null");
  originalScale_ = trans->localScale();
  NSActionInterval::startWithTarget(trans);
}

void NSScaleBy::step(float t) {
  if (engine::Transform* tr = originalTransform()) tr->setLocalScale(originalScale_ + detalScale_ * t);
}

NSScaleTo::NSScaleTo(float scaleAll, float duration)
    : NSScaleTo(engine::Vector3{scaleAll, scaleAll, scaleAll}, duration) {}
NSScaleTo::NSScaleTo(engine::Vector3 targetScale, float duration)
    : NSScaleBy(engine::Vector3{}, duration), targetScale_(targetScale) {}

void NSScaleTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSScaleTo::startWithTarget target is null");
  // Reaching 3 from 1 needs a change of 2; a restart from 3 gives a change of 0.
  detalScale_ = targetScale_ - trans->localScale();
  NSScaleBy::startWithTarget(trans);
}

NSScaleCurrentTo::NSScaleCurrentTo(float scaleAll, float duration) : NSScaleTo(scaleAll, duration) {
  // Only factors below 0 are refused; 0 and factors above 1 are accepted.
  if (scaleAll < 0.f) throw std::invalid_argument("NSScaleCurrentTo::NSScaleCurrentTo scaleAll  must between 0~1!");
}

NSScaleCurrentTo::NSScaleCurrentTo(engine::Vector3 targetScale, float duration) : NSScaleTo(targetScale, duration) {
  if (targetScale.x < 0.f || targetScale.y < 0.f || targetScale.z < 0.f)
    throw std::invalid_argument("NSScaleCurrentTo::NSScaleCurrentTo targetScale  must between 0~1!");
}

void NSScaleCurrentTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSScaleCurrentTo::startWithTarget target is null");
  engine::Vector3 s = trans->localScale();
  // targetScale_ holds factors here, not a final scale: factor 0.5 on a scale of 2 gives (0.5 - 1)
  // * 2 = -1, ending at 1.
  detalScale_ =
      engine::Vector3{(targetScale_.x - 1.f) * s.x, (targetScale_.y - 1.f) * s.y, (targetScale_.z - 1.f) * s.z};
  // Skips NSScaleTo's start on purpose: that one would overwrite the change with targetScale_
  // minus the current scale.
  NSScaleBy::startWithTarget(trans);
}
