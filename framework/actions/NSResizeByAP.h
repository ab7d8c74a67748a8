#pragma once
// Changes a UI element's size delta by a change (NSResizeByAP) or to a size
// (NSResizeToAP). The target must be a UI rectangle.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/actions/NSAction.h"
#include "framework/actions/NSActionWidgets.h"

class NSResizeByAP : public NSActionInterval {
 public:
  NSResizeByAP(engine::Vector2 deltaVec, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  engine::Vector2 deltaVector_;
  engine::Vector2 originSizeDelta_;
  NSWidgetRef<NSRectAccess> rectTrans_;
};

class NSResizeToAP : public NSResizeByAP {
 public:
  NSResizeToAP(engine::Vector2 targetSizeDelta, float duration);
  void startWithTarget(engine::Transform* trans) override;

 protected:
  engine::Vector3 targetSizeDelta_;
};
