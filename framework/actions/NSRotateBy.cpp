/*
 * Turns a target by interpolating Euler angles and building a quaternion from the result at each
 * step. NSRotateTo reduces its goal to a difference from the current angles and leaves the rest to
 * NSRotateBy. The single-angle constructors turn about z.
 */
#include "framework/actions/NSRotateBy.h"

#include <stdexcept>

#include "engine/core/Quaternion.h"

NSRotateBy::NSRotateBy(engine::Vector3 delta, float duration) : deltaAngles_(delta) { duration_ = duration; }
NSRotateBy::NSRotateBy(float zAngle, float duration) : NSRotateBy(engine::Vector3{0.f, 0.f, zAngle}, duration) {}

void NSRotateBy::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSRotateBy::startWithTarget target is null");
  originAngles_ = trans->localEulerAngles();
  NSActionInterval::startWithTarget(trans);
}

void NSRotateBy::step(float t) {
  // Interpolating angles rather than quaternions lets a change of 720 make two full turns.
  if (engine::Transform* tr = originalTransform())
    tr->setLocalRotation(engine::Quaternion::euler(originAngles_ + deltaAngles_ * t));
}

NSRotateTo::NSRotateTo(engine::Vector3 targetRotation, float duration)
    : NSRotateBy(engine::Vector3{}, duration), targetRotation_(targetRotation) {}
NSRotateTo::NSRotateTo(float targetZAngle, float duration)
    : NSRotateTo(engine::Vector3{0.f, 0.f, targetZAngle}, duration) {}

void NSRotateTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSRotateTo::startWithTarget target is null");
  // A plain subtraction: from 350 to 10 the change is -340, so the target turns almost all the way
  // back instead of 20 forward.
  deltaAngles_ = targetRotation_ - trans->localEulerAngles();
  NSRotateBy::startWithTarget(trans);
}
