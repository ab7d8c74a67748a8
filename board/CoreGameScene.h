#pragma once
// The objects of the board-game scene: the canvas, the board's background, the
// layers pieces, shadows, items and letters live on, the HUD holders the
// controller looks up by name, and "_CoreGameManager" itself. Registered as
// the template the application's board-game scene is built from.
#include "engine/core/Color.h"

namespace engine {
class SceneObject;
}

class CoreGameManager;

class CoreGameScene {
 public:
  static constexpr int kSceneNumber = 3;
  static constexpr const char* kTemplatePath = "Scenes/CoreGame";
  // Reference size of the board's canvas (the board is 640 units wide). The canvas scales it whole
  // into the window (to the limiting side) and centres it; the bands beside or above it show the
  // scene's background.
  static constexpr float kReferenceWidth = 640.f;
  static constexpr float kReferenceHeight = 1136.f;

  // The canvas of a board scene on `canvasObj`: overlay, scaled to keep the whole reference in the
  // window, with a background that fills the window behind everything.
  static void makeCanvas(engine::SceneObject* canvasObj, engine::Color background);
  // A layer of the reference size, centred on the canvas, whose local origin is the reference's
  // lower-left corner, as the board's positions expect.
  static engine::SceneObject* layer(const char* name, engine::SceneObject* parent);

  // Creates the scene's objects in the current scene and returns the controller
  // (and, when asked, the canvas that holds the rest).
  static CoreGameManager* build(engine::SceneObject** canvasOut = nullptr);
};
