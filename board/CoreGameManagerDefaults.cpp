// The controller's operations that a round answers in their simplest form:
// items, pets and special modes. Each does
// nothing, or the least that keeps a round playable.
#include <algorithm>

#include "app/GameManager.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"

// --- matching and cascade ---
void CoreGameManager::refreshCapsData() {
  saveData->capDic.forEach([](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get()) c->refreshData();
  });
}

// --- puzzle rounds ---
void CoreGameManager::setupPuzzleLayer() {}
