#pragma once
// The objects of the single-game scene: the canvas, the board's background, the
// four layers the caps, shadows, leaving caps and rocket effects live on (one
// local space), the word bar, the pointer helper and "_SingleGameManager"
// itself. Registered as the template the application's single-game scene is
// built from.
namespace engine {
class SceneObject;
}

class SingleGameManager;

class SingleGameScene {
 public:
  static constexpr int kSceneNumber = 4;
  static constexpr const char* kTemplatePath = "Scenes/SingleGame";

  // Creates the scene's objects in the current scene and returns the controller
  // (and, when asked, the canvas that holds the rest).
  static SingleGameManager* build(engine::SceneObject** canvasOut = nullptr);
};
