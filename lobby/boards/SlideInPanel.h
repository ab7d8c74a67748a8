#pragma once
// The opening half of a slide-in board: the panel moves to local y 170 in
// 0.1 s without ease, then to y 220 in 0.3 s with the bounce-out ease, x and
// z kept as the panel has them when it starts.
#include "rounds/activity/ActivitySlide.h"

namespace engine {
class Transform;
}

class SlideInPanel {
 public:
  static constexpr float FirstY = ActivitySlide::FirstY;
  static constexpr float FinalY = ActivitySlide::FinalY;

  static void slideIn(engine::Transform* panel);
};
