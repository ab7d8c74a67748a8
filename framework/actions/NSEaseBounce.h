/*
 * Declares three bounce curves that all reshape one static function: out uses it directly, in
 * mirrors it in time and value, and in-out joins both at half time.
 */
#pragma once
// Bounce eases built on four parabolic arcs (bounceTime).
#include "framework/actions/NSActionEase.h"

class NSEaseBounce : public NSActionEase {
 public:
  using NSActionEase::NSActionEase;
  static float bounceTime(float t);
};

class NSEaseBounceIn : public NSEaseBounce {
 public:
  using NSEaseBounce::NSEaseBounce;
  float ease(float t) override;
};

class NSEaseBounceOut : public NSEaseBounce {
 public:
  using NSEaseBounce::NSEaseBounce;
  float ease(float t) override;
};

class NSEaseBounceInOut : public NSEaseBounce {
 public:
  using NSEaseBounce::NSEaseBounce;
  float ease(float t) override;
};
