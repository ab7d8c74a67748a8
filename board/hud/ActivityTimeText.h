#pragma once
// The count-down clock of the timed rounds. It counts real seconds: each fixed
// step adds its unscaled length, and once more than 1 s has gathered the round's
// time loses a second and the gathered time starts again from 0 (the remainder
// is dropped). At 0 the round's time is up. Every stop of the clock, at 0 or
// by a pause, marks its time over until it starts again. In the arcade activity
// the last ten seconds turn the text red and pulse it with a warning sound.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}
class NSAction;

class ActivityTimeText : public engine::Component {
 public:
  engine::Handle<engine::Text> timeText_;
  bool startime = false;
  float times = 0.f;
  bool timeOver = false;
  bool isLessTime = false;

  void startCountTime();
  // Stops counting and marks the time over (a pause as much as a time-up).
  void stopCountTime();
  void resumeNormal();
  // True from any stop of the clock (at 0, by a pause, a quit at the no-move question) until it starts
  // again: the arcade round's goal test at the end of a move ends the round then.
  bool isTimeOver() const { return timeOver; }
  void addCountTime(int seconds);
  void warning();

  // Seconds at which the low-time warning starts (and above which a clock bonus ends it).
  static constexpr int kLowTime = 10;
  // The unscaled length of the current fixed step: the clocks of timed rounds count real seconds.
  static float unscaledFixedStep();
  // The warning's pulse, repeated for ever: wait 0.8 s, `sound`, scale to 1.5 in 0.1 s and back to 1 in 0.1 s.
  static std::shared_ptr<NSAction> warningPulse(std::function<void()> sound);

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void showTime();
};
