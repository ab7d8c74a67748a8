#pragma once
// An animated progress bar with three star markers: setValue moves the
// slider towards the value by a fixed step each frame; setValueNow jumps.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Slider;
}

class SliderBar : public engine::Component {
 public:
  static constexpr float StepPerFrame = 0.05f;

  engine::Handle<engine::Slider> sliderBar;
  engine::Handle<engine::SceneObject> star1_, star2_, star3_;
  float currentValue = 0.f;
  float progressValue = 0.f;
  bool startAnimation = false;

  void setValue(float progress);
  void setValueNow(float progress);
  void setStarPosition(float star1, float star2, float star3);

 protected:
  void update() override;

 private:
  void show(float v);
};
