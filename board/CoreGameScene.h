#pragma once
// The objects of the board-game scene: the canvas, the board's background, the
// layers pieces, shadows, items and letters live on, the HUD holders the
// controller looks up by name, and "_CoreGameManager" itself. Registered as
// the builder of the board-game scene.
namespace engine {
class SceneObject;
}

class CoreGameManager;

class CoreGameScene {
 public:
  static constexpr int kSceneNumber = 3;
  // Reference size of the board's canvas (the board is 640 units wide).
  static constexpr float kReferenceWidth = 640.f;
  static constexpr float kReferenceHeight = 1136.f;

  // Creates the scene's objects in the current scene and returns the controller.
  static CoreGameManager* build();
};
