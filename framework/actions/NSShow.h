#pragma once
// Instant actions that show (NSShow) or hide (NSHide) the target without
// deactivating it (TransformExtend::setTransformVisible).
#include "framework/actions/NSAction.h"

class NSShow : public NSActionInstant {
 public:
  NSShow() = default;
  void step(float delta) override;

 protected:
  bool value_ = true;
};

class NSHide : public NSShow {
 public:
  NSHide() { value_ = false; }
};
