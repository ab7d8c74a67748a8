#pragma once
// The score bar of the HUD: the filled part shows the score as a fraction of
// the three-star score and grows by 0.01 a frame toward a new value (a lower
// value shows at once); three stars stand at the star thresholds and turn
// from black to white as the fill reaches them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class ProgressBar : public engine::Component {
 public:
  static constexpr float kStepPerFrame = 0.01f;

  engine::Handle<engine::Image> star1_, star2_, star3_;
  engine::Handle<engine::Image> progress_;
  float currentValue = 0.f;
  float progressValue = 0.f;
  bool startAnimation = false;
  float scoreStar1 = 0.f, scoreStar2 = 0.f, scoreStar3 = 0.f;

  // x cut to two decimals: the whole part of x × 100, divided by 100.
  static float t(float x);

  void setStarPosition(float star1, float star2, float star3);
  void setValue(float progress);
  // One frame of the fill: `currentValue` grows by 0.01 and true is returned while it has
  // not passed `progressValue`; otherwise it takes `progressValue`, the animation ends and
  // false is returned. The fill shows `currentValue` afterwards either way.
  static bool stepFill(float& currentValue, float progressValue, bool& startAnimation);
  void checkStar();
  // Whether a star picture has turned white.
  static bool isLit(const engine::Image* star);

 protected:
  void update() override;
};
