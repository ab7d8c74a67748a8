#pragma once
// The HUD objects of the board-game scene: title, score, score bar, steps,
// possible moves, the count-down clock and the three buttons, each on the
// scene object whose name the controller and the tests look it up by.
namespace engine {
class SceneObject;
}

class BoardHud {
 public:
  // Builds the HUD under `hud`, a full-size layer whose origin is the lower-left corner.
  static void build(engine::SceneObject* hud);
};
