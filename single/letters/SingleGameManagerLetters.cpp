// The word bonus of the single-player game: the word drawn from the word
// list, its slots on the bar, the letters handed out to caps, a removed cap's
// letter collected and flying into its slot, the collected letters put back
// after a load, and the completion: the word's points are banked at once (or
// by the round's win, whichever comes first), the bar blinks, the word is
// cleared 3 s later and a new one follows 1 s after that. The word state and
// the bar are the board core's, shared with the board game; the word's points
// are this game's own.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/core/WordBonus.h"
#include "board/letters/Letter.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/NSUIExtend.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"

namespace {
engine::Transform* barOf(const engine::Handle<SingleLettersController>& bar) {
  SingleLettersController* c = bar.get();
  return c ? &c->transform() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the word state

void SingleGameManager::resetCurrentWord() {
  SingleCapMatchData& d = *saveData;
  if (!d.currentWord.empty()) return;
  const auto words = boardcore::wordList();
  const std::string word = boardcore::drawWord(words);
  if (word.empty()) {
    // Without a word no cap takes a letter; the round goes on without the bonus.
    if (!wordListEmptyLogged_)
      engine::Log::error("SingleGameManager: the word list gives no word; the round goes without a bonus word");
    wordListEmptyLogged_ = true;
    return;
  }
  d.currentWord = word;
  boardcore::startWord(d.currentWord, d.playingCharArray, d.currentWordSpawnArray);
  wordCompletionStarted_ = false;
  addLetterBackgrounds();
}

bool SingleGameManager::isWordAddCompleted() const { return boardcore::allHandedOut(saveData->currentWordSpawnArray); }

bool SingleGameManager::isWordCompleted() const { return boardcore::noneHidden(saveData->playingCharArray); }

IndexChar SingleGameManager::charByWordSpawn() { return boardcore::takeLetter(saveData->currentWordSpawnArray); }

void SingleGameManager::clearCurrentWord() {
  SingleCapMatchData& d = *saveData;
  if (d.currentWord.empty()) return;
  if (engine::Transform* bar = barOf(lettersController)) NSUIExtend::CCRemoveAllChildren(bar);
  d.currentWord.clear();
  d.playingCharArray.clear();
  d.currentWordSpawnArray.clear();
}

bool SingleGameManager::collectLetter(const IndexChar& letter) {
  SingleCapMatchData& d = *saveData;
  if (!boardcore::letterOfWordBar(d.currentWord, d.playingCharArray, letter)) return false;
  auto& played = d.playingCharArray;
  const size_t i = static_cast<size_t>(letter.i);
  if (played[i] != boardcore::kHiddenLetter) return false;
  played[i] = letter.c;
  if (!isWordCompleted()) return true;
  const int64_t length = static_cast<int64_t>(played.size());
  const int64_t bonus = std::max<int64_t>(length * d.round * static_cast<int>(d.difficulty) * 500, 5000);
  letterScore = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(letterScore) + bonus, std::numeric_limits<int32_t>::max()));
  return true;
}

// ---------------------------------------------------------------- the bar and the hand-out

void SingleGameManager::addLetterBackgrounds() {
  boardcore::addSlots(barOf(lettersController), static_cast<int>(boardcore::wordLetters(saveData->currentWord).size()));
}

void SingleGameManager::addLetter() {
  engine::Transform* bar = barOf(lettersController);
  if (!bar) return;
  std::vector<LetterBG*> slots;
  for (engine::Transform* child : bar->children())
    if (auto* s = child->object().getComponent<LetterBG>()) slots.push_back(s);
  const auto& played = saveData->playingCharArray;
  if (played.size() != slots.size())
    engine::Log::error("addLetter is failed playingCharArray.Count != letterBGs.Length");
  for (size_t k = 0; k < played.size() && k < slots.size(); ++k) {
    if (played[k] == boardcore::kHiddenLetter) continue;
    Letter* letter = Letter::create(bar);
    if (!letter) continue;
    letter->transform().setLocalPosition(slots[k]->transform().localPosition());
    letter->indexChar = {played[k], static_cast<int>(k)};
    letter->LoadText(letterText(played[k]));
  }
}

void SingleGameManager::restoreWordLetters() {
  addLetter();
  if (!saveData->currentWord.empty() && isWordCompleted()) {
    clearCurrentWord();
    resetCurrentWord();
  }
}

void SingleGameManager::addLetters() {
  letterCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<SingleCap>& h) {
    if (h) letterCaps.push_back(h);
  });
  resetCurrentWord();
  boardcore::handOutLetters(
      letterCaps, [this] { return isWordAddCompleted(); }, [this] { return charByWordSpawn(); });
}

// ---------------------------------------------------------------- the flight and the completion

void SingleGameManager::startLetterFlyAnimation(SingleCap* willRemovedCap) {
  if (!willRemovedCap) return;
  willRemovedCap->clearLetterText();
  engine::Transform* bar = barOf(lettersController);
  const IndexChar letter = willRemovedCap->indexChar;
  const SingleCapMatchData& d = *saveData;
  // A letter whose word is no longer current has no slot to fly to.
  if (!bar || !boardcore::letterOfWordBar(d.currentWord, d.playingCharArray, letter)) return;
  engine::Handle<SingleGameManager> self(this);
  boardcore::launchLetter(bar, willRemovedCap->transform().position(), letter, [self](Letter* arrived) {
    if (SingleGameManager* gm = self.get()) gm->litterFlyEnd(arrived);
  });
}

void SingleGameManager::litterFlyEnd(Letter* letter) {
  if (!letter) return;
  letter->stopAnimation();
  // The completion starts once per word, at the first arrival that finds it complete; a letter
  // of a word that is no longer current starts nothing.
  const SingleCapMatchData& d = *saveData;
  if (!boardcore::letterOfWordBar(d.currentWord, d.playingCharArray, letter->indexChar)) return;
  if (!isWordCompleted() || wordCompletionStarted_) return;
  wordCompletionStarted_ = true;
  playSoundEffect("Audio/bonus5_word_completed");
  startTask(litterFlyEndIE());
}

engine::Task SingleGameManager::litterFlyEndIE() {
  saveData->score += static_cast<float>(letterScore);
  letterScore = 0;
  boardcore::blinkBar(barOf(lettersController));
  engine::Task shown = waitFixedSeconds(boardcore::kWordShownSeconds, false);
  co_await std::move(shown);
  clearCurrentWord();
  engine::Task pause = waitFixedSeconds(boardcore::kNextWordSeconds, false);
  co_await std::move(pause);
  resetCurrentWord();
}
