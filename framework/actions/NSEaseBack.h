#pragma once
// Back eases: they pull back (in) or overshoot (out) by `overshoot` before settling.
#include "framework/actions/NSActionEase.h"

class NSEaseBackIn : public NSActionEase {
 public:
  explicit NSEaseBackIn(std::shared_ptr<NSActionInterval> innerAct) : NSActionEase(std::move(innerAct)) {}
  float ease(float t) override;

  float overshoot = 1.70158f;
};

class NSEaseBackOut : public NSEaseBackIn {
 public:
  using NSEaseBackIn::NSEaseBackIn;
  float ease(float t) override;
};

class NSEaseBackInOut : public NSEaseBackIn {
 public:
  explicit NSEaseBackInOut(std::shared_ptr<NSActionInterval> innerAct) : NSEaseBackIn(std::move(innerAct)) {
    overshoot = 2.5949094f;
  }
  float ease(float t) override;
};
