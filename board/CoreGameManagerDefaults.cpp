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

// --- the no-move question ---

// --- round items and coins ---
void CoreGameManager::addSpecifiedPositions() {}
void CoreGameManager::addRandomSpecifiedPositions() {}
void CoreGameManager::addCoins() {}
void CoreGameManager::checkRoundTarget(CapPosition pos) { (void)pos; }
void CoreGameManager::checkLockCapItem(Cap* cap) { (void)cap; }

// --- puzzle rounds ---
void CoreGameManager::setupPuzzleLayer() {}

// --- special modes and spreading blockers ---
void CoreGameManager::addSpecialMode(RoundItemType type) { (void)type; }
void CoreGameManager::changeSpecialMode(RoundItemType type) { (void)type; }
void CoreGameManager::removeSpecialMode() {}
void CoreGameManager::checkSpecifiedCapsDic() {}

// --- items, boosters, score and HUD ---
void CoreGameManager::addItems() {}
void CoreGameManager::addMoneyItems() {}
