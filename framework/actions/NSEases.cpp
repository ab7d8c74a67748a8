// The ease curves. Constants are the 32-bit values the animations were tuned with.
#include <cmath>

#include "framework/actions/NSEaseBack.h"
#include "framework/actions/NSEaseBounce.h"
#include "framework/actions/NSEaseElastic.h"
#include "framework/actions/NSEaseExponential.h"
#include "framework/actions/NSEaseRate.h"
#include "framework/actions/NSEaseSine.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticInOutPeriod = 0.45000002f;
// Nearly cancels 2^-10 (about 0.00098), the value the in curve would otherwise jump to just after
// t = 0; it also makes that curve end at 0.999.
constexpr float kExpOffset = 0.001f;
}  // namespace

float NSEaseIn::ease(float t) { return std::pow(t, rate_); }

float NSEaseOut::ease(float t) { return std::pow(t, 1.f / rate_); }

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
float NSEaseInOut::ease(float t) {
  float u = t * 2.f;
  if (u < 1.f) return 0.5f * std::pow(u, rate_);
  return 1.f - 0.5f * std::pow(2.f - u, rate_);
}

float NSEaseExponentialIn::ease(float t) { return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)) - kExpOffset; }

// The test for 1 is needed because the formula alone would stop at about 0.999.
float NSEaseExponentialOut::ease(float t) { return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

float NSEaseExponentialInOut::ease(float t) {
  float u = t * 2.f;
  if (u < 1.f) return 0.5f * std::pow(2.f, 10.f * (u - 1.f));
  return 0.5f * (2.f - std::pow(2.f, -10.f * (u - 1.f)));
}

float NSEaseSineIn::ease(float t) { return 1.f - std::cos(t * kPi / 2.f); }

float NSEaseSineOut::ease(float t) { return std::sin(t * kPi / 2.f); }

float NSEaseSineInOut::ease(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

// The quarter-period shift s puts the sine at -1 when u = 0, so the curve arrives at 1 there.
float NSEaseElasticIn::ease(float t) {
  if (t == 0.f || t == 1.f) return t;
  float p = period_;
  float s = p / 4.f;
  float u = t - 1.f;
  return -std::pow(2.f, 10.f * u) * std::sin((u - s) * kTwoPi / p);
}

float NSEaseElasticOut::ease(float t) {
  if (t == 0.f || t == 1.f) return t;
  float p = period_;
  float s = p / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
}

float NSEaseElasticInOut::ease(float t) {
  if (t == 0.f || t == 1.f) return t;
  if (period_ == 0.f) period_ = kElasticInOutPeriod;
  float p = period_;
  float s = p / 4.f;
  // Maps t to -1..1, so the growing and the decaying wave meet at 0.5 when u = 0.
  float u = 2.f * t - 1.f;
  if (u < 0.f) return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * kTwoPi / p);
  return 0.5f * std::pow(2.f, -10.f * u) * std::sin((u - s) * kTwoPi / p) + 1.f;
}

// Each arc reaches 1 at its boundaries, which keeps the pieces continuous; the later arcs dip to
// 0.75, 0.9375 and 0.984375.
float NSEaseBounce::bounceTime(float t) {
  constexpr float k = 7.5625f;
  if (t < 0.36363637f) return k * t * t;
  if (t < 0.72727275f) {
    float v = t - 0.54545456f;
    return k * v * v + 0.75f;
  }
  if (t < 0.90909094f) {
    float v = t - 0.8181818f;
    return k * v * v + 0.9375f;
  }
  float v = t - 0.95454544f;
  return k * v * v + 0.984375f;
}

float NSEaseBounceOut::ease(float t) { return bounceTime(t); }

float NSEaseBounceIn::ease(float t) { return 1.f - bounceTime(1.f - t); }

float NSEaseBounceInOut::ease(float t) {
  if (t < 0.5f) return 0.5f * (1.f - bounceTime(1.f - 2.f * t));
  return 0.5f * bounceTime(2.f * t - 1.f) + 0.5f;
}

// Goes below 0 early on: with the default overshoot, t = 0.5 gives about -0.088.
float NSEaseBackIn::ease(float t) {
  float o = overshoot;
  return t * t * ((o + 1.f) * t - o);
}

float NSEaseBackOut::ease(float t) {
  float o = overshoot;
  float u = t - 1.f;
  return u * u * ((o + 1.f) * u + o) + 1.f;
}

float NSEaseBackInOut::ease(float t) {
  float o = overshoot;
  float u = t * 2.f;
  if (u < 1.f) return 0.5f * u * u * ((o + 1.f) * u - o);
  // Shifts the second half to -1..0, where it starts at 0.5 and settles at 1.
  u -= 2.f;
  return 0.5f * u * u * ((o + 1.f) * u + o) + 1.f;
}
