#pragma once
// Effect objects: NSFX marks one and can switch it off after a wait;
// NSFXAutoTime destroys its object once it has run exeTime seconds.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class NSFX : public engine::Component {
 public:
  // Deactivates the object after waitTime seconds of game time.
  void Init_Start(float waitTime);
};

class NSFXAutoTime : public NSFX {
 public:
  int fxId = -999;
  float exeTime = 1.f;
  float currentElapsedTime = 0.f;

  virtual void Init_Start();
  virtual engine::Task closeEffect();
};
