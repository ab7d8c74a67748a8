#pragma once
// The HUD pieces of the single-game scene the controller keeps: the goal
// progress bar, the countdown label (with its clock), the steps label and the
// hint button. Each lives on the scene object of its class name.
#include "engine/core/Component.h"

class SingleProgressBar : public engine::Component {};

// The round clock of arcade and memory rounds.
class SingleTimeText : public engine::Component {
 public:
  void startCountTime() { counting_ = true; }
  void stopCountTime() { counting_ = false; }
  bool isCounting() const { return counting_; }

 private:
  bool counting_ = false;
};

class SingleStepsBar : public engine::Component {};
class BtnSingleHint : public engine::Component {};
