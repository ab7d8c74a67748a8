// The controller's operations that a round answers in their simplest form:
// items, letters, pets and special modes. Each does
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

// --- letters and the bonus word ---
void CoreGameManager::addLetters() {}
void CoreGameManager::addLetterBackgrounds() {}
void CoreGameManager::resetCurrentWord() {}
bool CoreGameManager::isWordAddCompleted() {
  const auto& spawn = saveData->currentWordSpawnArray;
  return std::all_of(spawn.begin(), spawn.end(), [](char16_t c) { return c == u'*'; });
}
IndexChar CoreGameManager::charByWordSpawn() { return {}; }
bool CoreGameManager::isWordCompleted() {
  const auto& played = saveData->playingCharArray;
  return !played.empty() && std::none_of(played.begin(), played.end(), [](char16_t c) { return c == u'*'; });
}
float CoreGameManager::getWordScore(int length) {
  (void)length;
  return 0.f;
}

// --- puzzle rounds ---
void CoreGameManager::setupPuzzleLayer() {}
