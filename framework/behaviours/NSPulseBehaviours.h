#pragma once
// Endless pulses started when the object starts: NSFadeBehaviour fades its UI
// elements between fadeMin and fadeMax, NSScaleBehaviour scales between
// scaleMin and scaleMax, each half of a period of `duration` seconds.
#include "engine/core/Component.h"

class NSFadeBehaviour : public engine::Component {
 public:
  float fadeMax = 1.f;
  float fadeMin = 0.f;
  float duration = 1.f;

 protected:
  void start() override;
};

class NSScaleBehaviour : public engine::Component {
 public:
  float scaleMax = 1.f;
  float scaleMin = 0.f;
  float duration = 1.f;

 protected:
  void start() override;
};
