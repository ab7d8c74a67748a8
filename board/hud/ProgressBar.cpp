/*
 * Animates the score fill and lights the stars it reaches. setStarPosition places and blackens the
 * stars, setValue stores a target and starts the animation, and update then moves the fill one
 * step a frame until the target is met, checking the stars while it rises.
 */
#include "board/hud/ProgressBar.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(ProgressBar);

namespace {
const engine::Color kBlack{0.f, 0.f, 0.f, 1.f};
const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
}  // namespace

float ProgressBar::t(float x) { return std::floor(x * 100.f) / 100.f; }

// The red channel alone tells the two star colours apart: 0 for black, 1 for white.
bool ProgressBar::isLit(const engine::Image* star) { return star && star->color().r > 0.5f; }

void ProgressBar::setStarPosition(float star1, float star2, float star3) {
  scoreStar1 = star1;
  scoreStar2 = star2;
  scoreStar3 = star3;
  const auto* rt = engine::RectTransform::of(object());
  // A bar 306 wide gives w = 300, so a threshold of 0.5 puts its star at x = 150.
  const float w = (rt ? rt->rect().width : 0.f) - 6.f;
  const std::pair<engine::Handle<engine::Image>*, float> stars[] = {
      {&star1_, star1}, {&star2_, star2}, {&star3_, star3}};
  for (auto& [star, at] : stars) {
    engine::Image* img = star->get();
    if (!img) continue;
    engine::Vector3 p = img->transform().localPosition();
    p.x = w * at;
    img->transform().setLocalPosition(p);
    img->setColor(kBlack);
  }
}

void ProgressBar::setValue(float progress) {
  progressValue = progress;
  startAnimation = true;
}

void ProgressBar::checkStar() {
  const std::pair<engine::Handle<engine::Image>*, float> stars[] = {
      {&star1_, scoreStar1}, {&star2_, scoreStar2}, {&star3_, scoreStar3}};
  for (auto& [star, at] : stars) {
    engine::Image* img = star->get();
    if (img && currentValue >= at && !isLit(img)) img->setColor(kWhite);
  }
}

bool ProgressBar::stepFill(float& currentValue, float progressValue, bool& startAnimation) {
  currentValue += kStepPerFrame;
  if (progressValue >= currentValue) return true;
  startAnimation = false;
  currentValue = progressValue;
  return false;
}

void ProgressBar::update() {
  if (!startAnimation) return;
  const bool rising = stepFill(currentValue, progressValue, startAnimation);
  if (engine::Image* fill = progress_.get()) fill->setFillAmount(currentValue);
  if (rising) checkStar();
}
