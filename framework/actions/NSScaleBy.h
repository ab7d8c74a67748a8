#pragma once
// Changes the target's local scale: by an added change (NSScaleBy), to a scale
// (NSScaleTo), or to a factor of the scale it has at the start (NSScaleCurrentTo).
#include "engine/core/Vector3.h"
#include "framework/actions/NSAction.h"

class NSScaleBy : public NSActionInterval {
 public:
  NSScaleBy(float scaleAll, float duration);
  NSScaleBy(engine::Vector3 scaleDetal, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  engine::Vector3 detalScale_;
  engine::Vector3 originalScale_;
};

class NSScaleTo : public NSScaleBy {
 public:
  NSScaleTo(float scaleAll, float duration);
  NSScaleTo(engine::Vector3 targetScale, float duration);
  void startWithTarget(engine::Transform* trans) override;

 protected:
  engine::Vector3 targetScale_;
};

class NSScaleCurrentTo : public NSScaleTo {
 public:
  NSScaleCurrentTo(float scaleAll, float duration);
  NSScaleCurrentTo(engine::Vector3 targetScale, float duration);
  void startWithTarget(engine::Transform* trans) override;
};
