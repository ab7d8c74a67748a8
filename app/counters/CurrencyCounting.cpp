#include "app/counters/CurrencyCounting.h"

#include <algorithm>

namespace CurrencyCounting {

int nextShown(int real, int shown, int step) {
  if (real <= shown) return real;
  const int s = std::max(step, 1);
  // Compared as a difference so a large step cannot overflow.
  return real - shown <= s ? real : shown + s;
}

bool EnergyCountdown::advance(float frameSeconds, int growup) {
  if (frameSeconds > 0.f) times += frameSeconds;
  bool due = false;
  while (times >= 1.0f) {
    times -= 1.0f;
    timecount -= 1;
    if (timecount <= 0) {
      timecount = growup;
      due = true;
    }
  }
  return due;
}

}  // namespace CurrencyCounting
