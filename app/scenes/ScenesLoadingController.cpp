/*
 * Runs a short coroutine when the scene starts: it unloads unused resources, waits for the end of
 * the frame, then calls LoadNextSceneLevel on the root object's GameManager, whose own task loads
 * the target scene.
 */
#include "app/scenes/ScenesLoadingController.h"

#include <stdexcept>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

ENGINE_REGISTER_COMPONENT(ScenesLoadingController);

void ScenesLoadingController::start() { startTask(run()); }

engine::Task ScenesLoadingController::run() {
  engine::Resources::shared().unloadUnused();
  co_await engine::endOfFrame();
  // The message needs a receiver: the application object on the persistent root.
  auto* gm = NSGameManager::findRootObject()->getComponent<GameManager>();
  if (!gm) throw std::logic_error("ScenesLoadingController::run: no receiver for LoadNextSceneLevel");
  gm->LoadNextSceneLevel();
}
