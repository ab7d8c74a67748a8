#include "app/scenes/BoardLoading.h"

#include <algorithm>

#include "app/GameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(BoardLoading);
ENGINE_REGISTER_COMPONENT(BoardLoading100);

void LoadingBarView::loadingSetValue(int value, int maxValue) {
  if (auto* t = text.get()) t->setText(std::to_string(value) + " %");
  if (auto* f = fill.get()) f->setFillAmount(maxValue > 0 ? std::clamp(float(value) / float(maxValue), 0.f, 1.f) : 0.f);
}

float LoadingBarView::shownFill() const {
  auto* f = fill.get();
  return f ? f->fillAmount() : 0.f;
}

void BoardLoading::start() { GameManager::current()->loadingProgress = 0; }

// After the frame's work, so the loading task's own count of this frame is already in.
void BoardLoading::lateUpdate() {
  GameManager* gm = GameManager::current();
  if (gm->loadingProgress > 50) return;
  loadingBar_.loadingSetValue(gm->loadingProgress, 100);
  ++gm->loadingProgress;
}

void BoardLoading100::start() { loadingBar_.loadingSetValue(progress, 100); }

void BoardLoading100::lateUpdate() { loadingBar_.loadingSetValue(progress, 100); }
