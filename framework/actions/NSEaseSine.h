#pragma once
// Sine eases: a quarter (in, out) or half (in-out) cosine wave.
#include "framework/actions/NSActionEase.h"

class NSEaseSineIn : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  float ease(float t) override;
};

class NSEaseSineOut : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  float ease(float t) override;
};

class NSEaseSineInOut : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  float ease(float t) override;
};
