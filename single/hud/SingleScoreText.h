#pragma once
// The run score on the HUD, after every frame's updates. The shown number is
// kept here (not read back from the label): from 0 it jumps to the score at
// once; otherwise it closes in by a tenth of the gap plus the gap's last digit,
// rounded halves to even, so it counts up within a few frames and may pass the
// score by 1 for a frame before settling. The board game's score text steps the
// same way.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class SingleScoreText : public engine::Component {
 public:
  engine::Handle<engine::Text> scoreLabel;

  int shown() const { return shown_; }
  // The next shown number on the way from `shown` to the score `target`.
  static int nextShown(int shown, int target);
  // The score as the label aims at it: rounded to a whole number, halves to even.
  static int target(float score);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void write(int v);
  int shown_ = 0;
};
