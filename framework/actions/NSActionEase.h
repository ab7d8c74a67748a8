#pragma once
// Base of the eases: wraps one interval action and steps it with a curve of the
// ease's own normalised time. The inner action is started (to capture its start
// values) and taken out of the scheduler at once; its onEnd never runs.
#include <memory>

#include "framework/actions/NSAction.h"

class NSActionEase : public NSActionInterval {
 public:
  explicit NSActionEase(std::shared_ptr<NSActionInterval> innerAct);
  void startWithTarget(engine::Transform* trans) override;
  // Concrete eases step the inner action with f(t).
  void step(float t) override;

  // The curve, for t in 0..1.
  virtual float ease(float t) { return t; }

 protected:
  std::shared_ptr<NSActionInterval> innerAction_;
};

// An ease with a rate (the exponent of NSEaseIn, NSEaseOut and NSEaseInOut).
class NSEaseRateAction : public NSActionEase {
 public:
  NSEaseRateAction(std::shared_ptr<NSActionInterval> innerAct, float rate)
      : NSActionEase(std::move(innerAct)), rate_(rate) {}

 protected:
  float rate_;
};
