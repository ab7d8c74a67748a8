// The steps the board calls in the neighbouring rules of the single-player
// game: the goal test, the memory round, the word bonus, the puzzle characters
// and the HUD. The word's letters are handed out and collected here; the rest
// belongs to those rules' own code.
#include "board/BoardRandom.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

void SingleGameManager::flipCap(SingleCap* touchCap) { (void)touchCap; }
void SingleGameManager::addRoundCapsMemory() {}
void SingleGameManager::resetCurrentWord() {}

bool SingleGameManager::isWordAddCompleted() const {
  for (char16_t c : saveData->currentWordSpawnArray)
    if (c != u'*') return false;
  return true;
}

bool SingleGameManager::isWordCompleted() const {
  for (char16_t c : saveData->playingCharArray)
    if (c == u'*') return false;
  return true;
}

IndexChar SingleGameManager::charByWordSpawn() {
  auto& spawn = saveData->currentWordSpawnArray;
  if (isWordAddCompleted()) return IndexChar{u'\0', -1};
  while (true) {
    const int i = BoardRandom::range(0, static_cast<int>(spawn.size()));
    if (spawn[static_cast<size_t>(i)] == u'*') continue;
    const char16_t c = spawn[static_cast<size_t>(i)];
    spawn[static_cast<size_t>(i)] = u'*';
    return IndexChar{c, i};
  }
}

void SingleGameManager::addLetters() {}
void SingleGameManager::addLetterBackgrounds() {}
void SingleGameManager::addLetter() {}
void SingleGameManager::startLetterFlyAnimation(SingleCap* willRemovedCap) {
  if (willRemovedCap) willRemovedCap->clearLetterText();
}
