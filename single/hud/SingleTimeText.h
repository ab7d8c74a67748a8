#pragma once
// The countdown label of arcade and memory rounds. It reads "--/--" until a
// countdown starts. While counting, each fixed step adds its unscaled length,
// and at the first step past 1 s the round's time (saveData.timeCount) loses a
// second and the gathered time starts again from 0 (the remainder is dropped).
// At 0 the round ends by its row's kind. In arcade rounds the last ten seconds
// turn the label red and pulse it with a warning sound, until a clock bonus
// lifts the time above 10 s. Stopping the countdown also sets the warning
// flag, so after a pause no warning starts until a clock bonus clears it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class SingleTimeText : public engine::Component {
 public:
  engine::Handle<engine::Text> timeText_;
  bool startime = false;
  float times = 0.f;
  bool isLessTime = false;

  // Counting on; the label shows the time left as minutes and seconds.
  void startCountTime();
  // Counting off, the warning flag set, the label back to normal.
  void stopCountTime();
  bool isCounting() const { return startime; }
  // n more seconds with "Audio/time_add"; a time lifted above 10 s ends the warning.
  void addCountTime(int n);
  // White, every action on the label stopped, scale 1 at once.
  void resumeNormal();
  // Red and pulsing for ever with "Audio/time_waring".
  void warning();
  // The label's text.
  const std::string& shownText() const;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void showTime(int seconds);
};
