// The word bonus of the single-player game: the word drawn from the word
// list, its slots on the bar, a removed cap's letter collected, the collected
// letters put back after a load, and the word's points, banked when its last
// letter arrives (or by the round's win, whichever comes first). The hand-out,
// the flight into the slot and the completion (the bar blinks, the word is
// cleared 3 s later and a new one follows 1 s after that) are the shared body's
// (board/core/GameBodyWord.h).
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
  wordCompletionStarted = false;
  addLetterBackgrounds();
}

bool SingleGameManager::isWordCompleted() const { return boardcore::noneHidden(saveData->playingCharArray); }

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

// ---------------------------------------------------------------- the flight and the completion

bool SingleGameManager::letterOnBar(const IndexChar& letter) const {
  const SingleCapMatchData& d = *saveData;
  return boardcore::letterOfWordBar(d.currentWord, d.playingCharArray, letter);
}

void SingleGameManager::bankWordScore() {
  saveData->score += static_cast<float>(letterScore);
  letterScore = 0;
}
