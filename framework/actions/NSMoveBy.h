#pragma once
// Moves the target's local position by a change (NSMoveBy) or to a point (NSMoveTo).
#include "engine/core/Vector3.h"
#include "framework/actions/NSAction.h"

class NSMoveBy : public NSActionInterval {
 public:
  NSMoveBy(engine::Vector3 deltaVec, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  engine::Vector3 deltaVector_;
  engine::Vector3 originPosition_;
};

class NSMoveTo : public NSMoveBy {
 public:
  NSMoveTo(engine::Vector3 targetPostion, float duration);
  // The change is taken afresh from wherever the target is at each start.
  void startWithTarget(engine::Transform* trans) override;

 protected:
  engine::Vector3 targetPostion_;
};
