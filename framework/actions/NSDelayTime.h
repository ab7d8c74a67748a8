#pragma once
// Changes nothing; it only takes its duration (a pause inside a sequence).
#include "framework/actions/NSAction.h"

class NSDelayTime : public NSActionInterval {
 public:
  explicit NSDelayTime(float duration) { duration_ = duration; }
  void step(float) override {}
};
