#pragma once
// The scenes of the build: one builder per scene number of NSSceneType, plus
// the loading scene and the splash scene. Each builder makes the scene's
// canvas, its few widgets and its controller.
#include <string>

#include "engine/core/Transform.h"

class AppScenes {
 public:
  // Numbers of the two scenes that NSSceneType does not name.
  static constexpr int Loading = 7;
  static constexpr int Splash = 8;

  // Registers every scene's builder with the engine's scene registry (again on every call).
  static void registerAll();

  // A scene's canvas root (canvas, scaler, UI canvas of the framework) with a full-screen
  // background and a title; answers the canvas transform.
  static engine::Transform* makeCanvas(const std::string& title);
};
