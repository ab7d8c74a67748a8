#pragma once
// The objects of the board-game scene: the canvas, the board's background, the
// layers pieces, shadows, items and letters live on, the HUD holders the
// controller looks up by name, and "_CoreGameManager" itself. Registered as
// the template the application's board-game scene is built from.
namespace engine {
class SceneObject;
}

class CoreGameManager;

class CoreGameScene {
 public:
  static constexpr int kSceneNumber = 3;
  static constexpr const char* kTemplatePath = "Scenes/CoreGame";
  // Reference size of the board's canvas (the board is 640 units wide).
  static constexpr float kReferenceWidth = 640.f;
  static constexpr float kReferenceHeight = 1136.f;

  // Creates the scene's objects in the current scene and returns the controller
  // (and, when asked, the canvas that holds the rest).
  static CoreGameManager* build(engine::SceneObject** canvasOut = nullptr);
};
