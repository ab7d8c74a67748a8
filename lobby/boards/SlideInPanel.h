#pragma once
// The opening half of a slide-in board: the panel moves to local y 170 in
// 0.1 s without ease, then to y 220 in 0.3 s with the bounce-out ease, x and
// z kept as the panel has them when it starts.
namespace engine {
class Transform;
}

class SlideInPanel {
 public:
  static constexpr float FirstY = 170.f;
  static constexpr float FinalY = 220.f;

  static void slideIn(engine::Transform* panel);
};
