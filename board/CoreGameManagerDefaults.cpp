// The controller's operations that a round answers in their simplest form:
// the no-move question, items, letters, pets, memory and arcade rounds, score
// and HUD. Each does nothing, or the least that keeps a round playable.
#include <algorithm>

#include "app/GameManager.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"

// --- memory rounds: the face-down tap ---
void CoreGameManager::flipCap(Cap* touchCap) { (void)touchCap; }

// --- matching and cascade ---
void CoreGameManager::refreshCapsData() {
  saveData->capDic.forEach([](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get()) c->refreshData();
  });
}

// --- the no-move question ---
void CoreGameManager::noMoveConfirm() { BoardServices::showBoard("BoardNoMoveConfirm", true); }

// --- round items and coins ---
void CoreGameManager::addSpecifiedPositions() {}
void CoreGameManager::addRandomSpecifiedPositions() {}
void CoreGameManager::addCoins() {}
void CoreGameManager::checkRoundTarget(CapPosition pos) { (void)pos; }

// --- letters and the bonus word ---
void CoreGameManager::addLetters() {}
void CoreGameManager::addLetterBackgrounds() {}
void CoreGameManager::resetCurrentWord() {}
bool CoreGameManager::isWordAddCompleted() {
  const auto& spawn = saveData->currentWordSpawnArray;
  return std::all_of(spawn.begin(), spawn.end(), [](char16_t c) { return c == u'*'; });
}
IndexChar CoreGameManager::charByWordSpawn() { return {}; }

// --- memory, arcade and puzzle rounds ---
void CoreGameManager::addRoundCapsMemory() {}
void CoreGameManager::startActivityArcade() {}
void CoreGameManager::setupPuzzleLayer() {}

// --- items, boosters, score and HUD ---
void CoreGameManager::addItems() {}
void CoreGameManager::addMoneyItems() {}
void CoreGameManager::setProgressBar() {}
void CoreGameManager::refreshProgressBar() {}
void CoreGameManager::achievementByCountSpecialCaps() {}
CapColor CoreGameManager::getBombColor() {
  if (presentCapTypes.empty()) return CapColor::Black;
  return static_cast<CapColor>(static_cast<int>(presentCapTypes.front()));
}

// --- round end and pause: the boards open, the round's saved board goes ---
void CoreGameManager::buySteps() { BoardServices::showBoard("BoardGameOverBuySteps", true); }
void CoreGameManager::gameOver() {
  touchEnable = false;
  GameManager::current()->clearGameData(saveData->round);
  BoardServices::showBoard("BoardRoundGameOver");
}
void CoreGameManager::noMove() {
  touchEnable = false;
  GameManager::current()->isLoadingData = false;
  GameManager::current()->clearGameData(saveData->round);
  BoardServices::showBoard("BoardRoundNoMove");
}
void CoreGameManager::pauseGame() {}
void CoreGameManager::resumeGame() {}
void CoreGameManager::doActivityArcadeRoundTimeup() {}
