#include "app/scenes/BoardLoading.h"

#include "app/GameManager.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(BoardLoading);
ENGINE_REGISTER_COMPONENT(BoardLoading100);

void BoardLoading::start() { GameManager::current()->loadingProgress = 0; }

// After the frame's work, so the loading task's own count of this frame is already in.
void BoardLoading::lateUpdate() {
  GameManager* gm = GameManager::current();
  if (gm->loadingProgress > 50) return;
  if (auto* bar = loadingBar_.get()) bar->loadingSetValue(static_cast<float>(gm->loadingProgress), 100.f);
  ++gm->loadingProgress;
}

void BoardLoading100::start() { show(); }

void BoardLoading100::lateUpdate() { show(); }

void BoardLoading100::show() {
  if (auto* bar = loadingBar_.get()) bar->loadingSetValue(static_cast<float>(progress), 100.f);
}
