/*
 * Keeps the goal apart from the value shown: `setValue` stores the goal and raises the flag, and
 * while the flag is up each update lets the board game's `stepFill` work on the shown value and
 * copies it to the image.
 */
#include "single/hud/SingleProgressBar.h"

#include <algorithm>

#include "board/hud/ProgressBar.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(SingleProgressBar);

void SingleProgressBar::setValue(float p) {
  // A progress of 1.3 is stored as 1; the lower end is not limited here.
  progressValue = std::min(p, 1.f);
  startAnimation = true;
}

float SingleProgressBar::shownFill() const {
  const engine::Image* fill = progress_.get();
  return fill ? fill->fillAmount() : 0.f;
}

void SingleProgressBar::update() {
  if (!startAnimation) return;
  ProgressBar::stepFill(currentValue, progressValue, startAnimation);
  if (engine::Image* fill = progress_.get()) fill->setFillAmount(currentValue);
}
