#pragma once
// Exponential eases (2^(10(t-1)) and its mirror), with their small offsets at the ends.
#include "framework/actions/NSActionEase.h"

class NSEaseExponentialIn : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  float ease(float t) override;
};

class NSEaseExponentialOut : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  float ease(float t) override;
};

class NSEaseExponentialInOut : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  float ease(float t) override;
};
