#pragma once
// The HUD objects of the single-game scene, each a direct child of the canvas
// on the scene object of its class name (the controller and the tests find them
// by it): the round label, the score, the goal bar, the countdown and the steps
// label (one place; a round shows one of them), the moves-left number and the
// hint button.
namespace engine {
class SceneObject;
}

class SingleHudLayout {
 public:
  static void build(engine::SceneObject* canvas);
};
