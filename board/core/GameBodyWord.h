#pragma once
// The bonus word's steps in the shared body (GameBody.h): the hand-out of the
// word's letters to the board's pieces, a removed piece's letter flying into its
// slot, the completion (the word's points banked, the bar blinking, the word
// cleared 3 s later and a new one drawn 1 s after that) and the clearing of the
// bar. Which word and what it scores are each game's.
#include "board/core/GameBody.h"
#include "board/core/WordBonus.h"
#include "board/letters/Letter.h"
#include "framework/ui/NSUIExtend.h"

namespace boardcore {

template <class Manager, class Piece>
bool GameBody<Manager, Piece>::isWordAddCompleted() const {
  return allHandedOut(derived().saveData->currentWordSpawnArray);
}

template <class Manager, class Piece>
IndexChar GameBody<Manager, Piece>::charByWordSpawn() {
  return takeLetter(derived().saveData->currentWordSpawnArray);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::addLetters() {
  letterCaps.clear();
  derived().saveData->capDic.forEach([this](const std::string&, const engine::Handle<Piece>& h) {
    if (h) letterCaps.push_back(h);
  });
  derived().resetCurrentWord();
  handOutLetters(
      letterCaps, [this] { return isWordAddCompleted(); }, [this] { return charByWordSpawn(); });
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::startLetterFlyAnimation(Piece* willRemovedCap) {
  if (!willRemovedCap) return;
  willRemovedCap->clearLetterText();
  engine::Transform* bar = wordBar();
  const IndexChar letter = willRemovedCap->indexChar;
  // A letter whose word is no longer current has no slot to fly to.
  if (!bar || !derived().letterOnBar(letter)) return;
  engine::Handle<Manager> self(&derived());
  launchLetter(bar, willRemovedCap->transform().position(), letter, [self](Letter* arrived) {
    if (Manager* gm = self.get()) gm->litterFlyEnd(arrived);
  });
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::litterFlyEnd(Letter* letter) {
  if (!letter) return;
  letter->stopAnimation();
  // The completion starts once per word, at the first arrival that finds it complete; a letter
  // of a word that is no longer current starts nothing.
  if (!derived().letterInSlot(letter->indexChar)) return;
  if (!derived().isWordCompleted() || wordCompletionStarted) return;
  wordCompletionStarted = true;
  derived().playSoundEffect("Audio/bonus5_word_completed");
  derived().startTask(litterFlyEndIE());
}

template <class Manager, class Piece>
engine::Task GameBody<Manager, Piece>::litterFlyEndIE() {
  derived().bankWordScore();
  blinkBar(wordBar());
  engine::Task shown = waitFixedSeconds(kWordShownSeconds, false);
  co_await std::move(shown);
  clearCurrentWord();
  engine::Task pause = waitFixedSeconds(kNextWordSeconds, false);
  co_await std::move(pause);
  derived().resetCurrentWord();
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::clearCurrentWord() {
  auto& d = *derived().saveData;
  if (d.currentWord.empty()) return;
  if (engine::Transform* bar = wordBar()) NSUIExtend::CCRemoveAllChildren(bar);
  d.currentWord.clear();
  d.playingCharArray.clear();
  d.currentWordSpawnArray.clear();
}

template <class Manager, class Piece>
engine::Transform* GameBody<Manager, Piece>::wordBar() const {
  auto* bar = derived().lettersController.get();
  return bar ? &bar->transform() : nullptr;
}

}  // namespace boardcore
