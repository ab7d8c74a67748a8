#pragma once
// Controller of the loading scene: frees memory, then asks the application
// object to load the target scene in the background.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ScenesLoadingController : public engine::Component {
 public:
  static constexpr const char* NextSceneMessage = "LoadNextSceneLevel";

 protected:
  void start() override;

 private:
  engine::Task run();
};
