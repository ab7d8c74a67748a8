#pragma once
// The arithmetic of the heads-up counters: how far a counted number moves in
// one pulse, and the energy counter's countdown to its next energy request.
namespace CurrencyCounting {

// The value shown after one counting step from `shown` toward `real` with the step `step`.
// A step below 1 (a reward of 1 or 2 sets 0) counts by 1, and a step never passes the real
// value, so the number always arrives and never shows more than the player has. A fall is
// shown at once.
int nextShown(int real, int shown, int step);

// Countdown ticks of the energy counter. Each frame adds its real (unscaled) length, so a tick
// is one second whatever the frame rate; the part of a frame past a whole second is kept for
// the next tick.
struct EnergyCountdown {
  int timecount = 0;  // ticks left until the next request
  float times = 0.f;  // seconds gathered toward the next tick

  // Adds one frame; true when the countdown ran out (it is then set to `growup` again).
  bool advance(float frameSeconds, int growup);
};

}  // namespace CurrencyCounting
