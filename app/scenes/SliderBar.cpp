/*
 * Drives a slider from two values: progressValue is the target, currentValue the position that
 * update advances while startAnimation is set. setValue only arms the animation, while setValueNow
 * cancels it and writes the slider at once.
 */
#include "app/scenes/SliderBar.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

ENGINE_REGISTER_COMPONENT(SliderBar);

void SliderBar::show(float v) {
  if (auto* s = sliderBar.get()) s->setValue(v);
}

void SliderBar::setValue(float progress) {
  progressValue = progress;
  startAnimation = true;
}

void SliderBar::setValueNow(float progress) {
  startAnimation = false;
  progressValue = progress;
  // A later setValue animates from the start of the bar.
  currentValue = 0.f;
  show(progress);
}

void SliderBar::update() {
  if (!startAnimation) return;
  // From 0 to a target of 0.12 the frames show 0.05, 0.10 and 0.12: the third step overshoots, so
  // the exact target is shown. A target below currentValue is reached in one frame.
  currentValue += StepPerFrame;
  if (currentValue <= progressValue) {
    show(currentValue);
    return;
  }
  show(progressValue);
  currentValue = progressValue;
  startAnimation = false;
}

void SliderBar::setStarPosition(float star1, float star2, float star3) {
  auto* rt = engine::RectTransform::of(object());
  const float w = rt ? rt->rect().width : 0.f;
  const std::pair<engine::Handle<engine::SceneObject>*, float> stars[] = {
      {&star1_, star1}, {&star2_, star2}, {&star3_, star3}};
  for (auto& [star, s] : stars) {
    auto* o = star->get();
    if (!o) continue;
    engine::Vector3 p = o->transform().localPosition();
    // On a bar 640 wide, 0.5 lands at x = 0 and 0.75 at 160.
    p.x = w * s - 320.f;
    p.z = 0.f;
    o->transform().setLocalPosition(p);
  }
}
