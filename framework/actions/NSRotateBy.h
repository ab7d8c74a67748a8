#pragma once
// Turns the target's local Euler angles by a change (NSRotateBy) or to angles
// (NSRotateTo, per component, never wrapped to the shorter way).
#include "engine/core/Vector3.h"
#include "framework/actions/NSAction.h"

class NSRotateBy : public NSActionInterval {
 public:
  NSRotateBy(engine::Vector3 delta, float duration);
  NSRotateBy(float zAngle, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  engine::Vector3 deltaAngles_;
  engine::Vector3 originAngles_;
};

class NSRotateTo : public NSRotateBy {
 public:
  NSRotateTo(engine::Vector3 targetRotation, float duration);
  NSRotateTo(float targetZAngle, float duration);
  void startWithTarget(engine::Transform* trans) override;

 protected:
  engine::Vector3 targetRotation_;
};
