// GameManager: scene changes through the loading scene.
#include "app/GameManager.h"
#include "engine/core/Engine.h"

void GameManager::LoadNextSceneLevel() {
  setCurrentSceneLevel(TargetSceneLevel());
  startTask(StartLoading(TargetSceneLevel()));
}

engine::Task GameManager::StartLoading(NSSceneType scene) {
  auto load = engine::Engine::current().loadSceneAsync(static_cast<int>(scene));
  load->setAllowActivation(false);
  // The counter is shared with the loading board, which resets it; it is not reset here.
  for (;;) {
    ++loadingProgress;
    if (loadingProgress >= 100) {
      load->setAllowActivation(true);
      co_return;
    }
    co_await engine::endOfFrame();
  }
}
