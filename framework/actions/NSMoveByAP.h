#pragma once
// Moves a UI element's anchored position by a change (NSMoveByAP) or to a point
// (NSMoveToAP). The target must be a UI rectangle; z has no effect.
#include "engine/core/Vector3.h"
#include "framework/actions/NSAction.h"
#include "framework/actions/NSActionWidgets.h"

class NSMoveByAP : public NSActionInterval {
 public:
  NSMoveByAP(engine::Vector3 deltaVec, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  engine::Vector3 deltaVector_;
  engine::Vector3 originPosition_;
  NSWidgetRef<NSRectAccess> rectTrans_;
};

class NSMoveToAP : public NSMoveByAP {
 public:
  NSMoveToAP(engine::Vector3 targetPostion, float duration);
  void startWithTarget(engine::Transform* trans) override;

 protected:
  engine::Vector3 targetPostion_;
};

// The UI rectangle of `trans`, or the "not a UI rectangle" failure of `who`.
NSWidgetRef<NSRectAccess> NSRequireRect(engine::Transform* trans, const char* who);
