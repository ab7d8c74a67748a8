#include "framework/actions/NSAnimationExtend.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/actions/NSActionWidgets.h"

namespace {
void show(engine::Component* text, long long value) {
  if (!text || !text->isAlive()) return;
  if (auto t = NSActionWidgets::text(*text)) t->setActionText(std::to_string(value));
}
}  // namespace

void NSAnimationExtend::startProgressAnimation(engine::Component* text, int oldValue, int newValue, int stepCount,
                                               float stepInterval) {
  if (!text) throw std::invalid_argument("NSAnimationExtend::startProgressAnimation text is null");
  if (!NSActionWidgets::text(*text))
    throw std::invalid_argument("NSAnimationExtend::startProgressAnimation the component is not a text widget");
  text->startTask(startTextProgressAnimation(text, oldValue, newValue, stepCount, stepInterval));
}

engine::Task NSAnimationExtend::startTextProgressAnimation(engine::Component* text, int oldValue, int newValue,
                                                           int stepCount, float stepInterval) {
  // A step of 0 (or one pointing away from newValue) would never pass newValue and loop for ever.
  long long step = stepCount > 0 ? (static_cast<long long>(newValue) - oldValue) / stepCount : 0;
  if (step != 0) {
    // 64-bit, so counting towards the ends of the int range cannot overflow.
    long long value = oldValue;
    while ((newValue >= oldValue && value <= newValue) || (newValue < oldValue && value >= newValue)) {
      show(text, value);
      co_await engine::waitSeconds(stepInterval);
      value += step;
    }
  }
  show(text, newValue);
}
