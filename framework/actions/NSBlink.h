#pragma once
// Toggles the target's visibility 2 x blinkCount times over the duration
// (at most one toggle per step) and leaves it visible.
#include "framework/actions/NSAction.h"

class NSBlink : public NSActionInterval {
 public:
  NSBlink(int blinkCount, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;
  void onEnd() override;

 protected:
  bool visible_ = true;
  int indexer_ = 0;
  float singleTime_;
};
