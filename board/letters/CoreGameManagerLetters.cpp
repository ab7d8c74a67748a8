// The board game's own steps of the bonus word: the word drawn and its slots on
// the word bar, and the collection of a removed cap's letter: the word scores by
// its length, banked with the progress bar when its last letter arrives. The
// hand-out, the flight into the slot and the completion are the shared body's
// (board/core/GameBodyWord.h).
#include "board/BoardLayers.h"
#include "board/Cap.h"
#include "board/core/WordBonus.h"
#include "board/CoreGameManager.h"
#include "board/letters/Letter.h"
#include "framework/ui/NSUIExtend.h"

namespace {
constexpr char16_t kHidden = boardcore::kHiddenLetter;
}  // namespace

// ---------------------------------------------------------------- the word state

void CoreGameManager::resetCurrentWord() {
  CapMatchData& d = *saveData;
  if (!d.currentWord.empty()) return;
  const auto words = boardcore::wordList();
  if (words.empty()) return;
  d.currentWord = boardcore::drawWord(words);
  boardcore::startWord(d.currentWord, d.playingCharArray, d.currentWordSpawnArray);
  wordCompletionStarted = false;
  addLetterBackgrounds();
}

bool CoreGameManager::isWordCompleted() {
  const auto& played = saveData->playingCharArray;
  return !played.empty() && boardcore::noneHidden(played);
}

int CoreGameManager::getWordScore(int length) {
  static constexpr int kPoints[] = {3000, 5000, 8000, 12000, 17000, 23000, 30000, 40000};  // 3 to 10 letters
  if (length <= 3) return kPoints[0];
  if (length <= 10) return kPoints[length - 3];
  return length * 1000;
}

bool CoreGameManager::letterOfCurrentWord(const IndexChar& letter) const {
  const CapMatchData& d = *saveData;
  return boardcore::letterOfWord(d.currentWord, d.playingCharArray, d.currentWordSpawnArray, letter);
}

bool CoreGameManager::collectLetter(const IndexChar& letter) {
  // A letter of another word, or one collected already, changes nothing: a word completes and scores once.
  if (!letterOfCurrentWord(letter)) return false;
  auto& played = saveData->playingCharArray;
  const size_t i = static_cast<size_t>(letter.i);
  if (played[i] != kHidden) return false;
  played[i] = letter.c;
  if (isWordCompleted()) letterScore += static_cast<float>(getWordScore(static_cast<int>(played.size())));
  return true;
}

// ---------------------------------------------------------------- slots and the hand-out

void CoreGameManager::addLetterBackgrounds() {
  LettersController* bar = lettersController.get();
  if (!bar) return;
  boardcore::addSlots(&bar->transform(), static_cast<int>(saveData->playingCharArray.size()));
}

// ---------------------------------------------------------------- the flight and the arrival

bool CoreGameManager::letterInSlot(const IndexChar& letter) const {
  return letterOfCurrentWord(letter) && saveData->playingCharArray[static_cast<size_t>(letter.i)] == letter.c;
}

void CoreGameManager::bankWordScore() {
  saveData->score += letterScore;
  letterScore = 0.f;
  refreshProgressBar();
}
