// The bonus word: the word state and its slots on the word bar, the hand-out of
// letters to caps, the collection of a removed cap's letter, its flight into its
// slot, and the completion: the word scores by its length, the bar blinks, and
// 3 s after the last letter has arrived the word is cleared and a new one begins 1 s later.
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

bool CoreGameManager::isWordAddCompleted() { return boardcore::allHandedOut(saveData->currentWordSpawnArray); }

bool CoreGameManager::isWordCompleted() {
  const auto& played = saveData->playingCharArray;
  return !played.empty() && boardcore::noneHidden(played);
}

IndexChar CoreGameManager::charByWordSpawn() { return boardcore::takeLetter(saveData->currentWordSpawnArray); }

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

void CoreGameManager::addLetters() {
  letterCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<Cap>& h) {
    if (h) letterCaps.push_back(h);
  });
  resetCurrentWord();
  boardcore::handOutLetters(
      letterCaps, [this] { return isWordAddCompleted(); }, [this] { return charByWordSpawn(); });
}

// ---------------------------------------------------------------- the flight and the arrival

void CoreGameManager::startLetterFlyAnimation(Cap* willRemovedCap) {
  if (!willRemovedCap) return;
  willRemovedCap->clearLetterText();
  LettersController* bar = lettersController.get();
  const IndexChar letter = willRemovedCap->indexChar;
  // A letter whose word is no longer current has no slot to fly to.
  if (!bar || !letterOfCurrentWord(letter)) return;
  engine::Handle<CoreGameManager> self(this);
  boardcore::launchLetter(&bar->transform(), willRemovedCap->transform().position(), letter, [self](Letter* arrived) {
    if (CoreGameManager* gm = self.get()) gm->litterFlyEnd(arrived);
  });
}

void CoreGameManager::litterFlyEnd(Letter* letter) {
  if (!letter) return;
  letter->stopAnimation();
  // Only the first arrival after the word is complete starts the completion; a
  // letter of a word that is no longer current starts nothing.
  const IndexChar ic = letter->indexChar;
  if (!letterOfCurrentWord(ic) || saveData->playingCharArray[static_cast<size_t>(ic.i)] != ic.c) return;
  if (!isWordCompleted() || wordCompletionStarted) return;
  wordCompletionStarted = true;
  playSoundEffect("Audio/bonus5_word_completed");
  startTask(litterFlyEndIE());
}

engine::Task CoreGameManager::litterFlyEndIE() {
  saveData->score += letterScore;
  letterScore = 0.f;
  refreshProgressBar();
  if (LettersController* bar = lettersController.get()) boardcore::blinkBar(&bar->transform());
  engine::Task shown = waitFixedSeconds(boardcore::kWordShownSeconds, false);
  co_await std::move(shown);
  clearCurrentWord();
  engine::Task pause = waitFixedSeconds(boardcore::kNextWordSeconds, false);
  co_await std::move(pause);
  resetCurrentWord();
}

void CoreGameManager::clearCurrentWord() {
  CapMatchData& d = *saveData;
  if (d.currentWord.empty()) return;
  if (LettersController* bar = lettersController.get()) NSUIExtend::CCRemoveAllChildren(&bar->transform());
  d.currentWord.clear();
  d.playingCharArray.clear();
  d.currentWordSpawnArray.clear();
}
