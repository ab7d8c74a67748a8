#pragma once
// Elastic eases: a decaying sine of a period (0.3 unless given) that overshoots.
#include "framework/actions/NSActionEase.h"

class NSEaseElastic : public NSActionEase {
 public:
  explicit NSEaseElastic(std::shared_ptr<NSActionInterval> innerAct, float period = 0.3f)
      : NSActionEase(std::move(innerAct)), period_(period) {}
  float period() const { return period_; }

 protected:
  float period_;
};

class NSEaseElasticIn : public NSEaseElastic {
 public:
  using NSEaseElastic::NSEaseElastic;
  float ease(float t) override;
};

class NSEaseElasticOut : public NSEaseElastic {
 public:
  using NSEaseElastic::NSEaseElastic;
  float ease(float t) override;
};

// A period of 0 is replaced by 0.45 (kept for later runs).
class NSEaseElasticInOut : public NSEaseElastic {
 public:
  using NSEaseElastic::NSEaseElastic;
  float ease(float t) override;
};
