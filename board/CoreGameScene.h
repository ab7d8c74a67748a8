#pragma once
// The objects of the board-game scene: the canvas, the board's background, the
// layers pieces, shadows, items and letters live on, the HUD holders the
// controller looks up by name, and "_CoreGameManager" itself. Registered as
// the template the application's board-game scene is built from.
#include "board/core/BoardScene.h"
#include "engine/core/Color.h"

class CoreGameManager;

class CoreGameScene {
 public:
  static constexpr int kSceneNumber = 3;
  static constexpr const char* kTemplatePath = "Scenes/CoreGame";
  // Reference size of the board's canvas (the board scenes' own, board/core/BoardScene.h).
  static constexpr float kReferenceWidth = boardcore::kReferenceWidth;
  static constexpr float kReferenceHeight = boardcore::kReferenceHeight;

  // The board scenes' canvas and reference-size layers (board/core/BoardScene.h).
  static void makeCanvas(engine::SceneObject* canvasObj, engine::Color background);
  static engine::SceneObject* layer(const char* name, engine::SceneObject* parent);

  // Creates the scene's objects in the current scene and returns the controller
  // (and, when asked, the canvas that holds the rest).
  static CoreGameManager* build(engine::SceneObject** canvasOut = nullptr);
};
