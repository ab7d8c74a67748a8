#pragma once
// Runs an action a number of times (NSRepeat) or until stopped (NSRepeatForever).
// The inner action is scheduled on its own and restarted when it has finished,
// so each pass recaptures its start values.
#include <memory>

#include "framework/actions/NSAction.h"

class NSRepeat : public NSActionInterval {
 public:
  NSRepeat(std::shared_ptr<NSFiniteTimeAction> innerAct, int times);
  void startWithTarget(engine::Transform* trans) override;
  void update(float deltaTime) override;
  void step(float) override {}

 protected:
  int times_;
  int indexer_ = 0;
  std::shared_ptr<NSFiniteTimeAction> innerAction_;
};

// Only runs at the top of a tree: it has no duration, so it cannot be a child or be eased.
class NSRepeatForever : public NSAction {
 public:
  explicit NSRepeatForever(std::shared_ptr<NSFiniteTimeAction> innerAct);
  void startWithTarget(engine::Transform* trans) override;
  void step(float delta) override;

 protected:
  std::shared_ptr<NSFiniteTimeAction> innerAction_;
};
