#pragma once
// The round's score on the HUD. After every frame the shown number closes in
// on the score by a tenth of the gap plus the gap's last digit, so it counts
// up within a few frames and may pass the score by a little before settling.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class ScoreText : public engine::Component {
 public:
  engine::Handle<engine::Text> scoreLabel;

  // The number shown now.
  int shown() const { return shown_; }
  // The next shown number on the way from `a` to `b`.
  static int nextShown(int a, int b);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  int shown_ = 0;
};
