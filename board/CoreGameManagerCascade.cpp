// The board game's own steps of the cascade (the loop is the shared body's,
// board/core/GameBodyCascade.h): a batch takes the given pieces and the hackers'
// marks with it; its removal counts the given pieces, draws which new piece comes
// as a special, and sends a hidden special away at once.
#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/core/CascadeLoop.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "engine/core/SceneObject.h"

namespace {
using boardcore::kFlipRoundSeconds;
}  // namespace

// ---------------------------------------------------------------- the start of a move

void CoreGameManager::checkSameCap(Cap* touchcap) {
  touchEnable = false;
  currentSelectCap.reset();
  startFlipSetComboTimesAndMoveCount(false);
  std::vector<Cap*> lines = touchcap ? findhSameCapsByTargetCap(touchcap, saveData->capDic) : std::vector<Cap*>{};
  if (!lines.empty()) {
    flipWillRemovedCaps(lines);
    return;
  }
  // The piece made no line: the move ends here as a cascade's end would, so the board reads settled
  // and the moves count runs on the new piece.
  saveData->comboTimes = 0;
  needCountMovesLeft = true;
  touchEnable = true;
}

// ---------------------------------------------------------------- a batch and its flips

void CoreGameManager::addWillRemovedCaps(Cap* cap) { boardcore::addToBatch(willRemovedCaps, allCategoryArr, cap); }

void CoreGameManager::flipWillRemovedCaps(const std::vector<Cap*>& caps) {
  if (caps.empty()) return;
  clearSpecifiedCapsDic();
  willRemovedCaps.clear();
  clearAllCategoryArr();
  for (Cap* c : caps) {
    addWillRemovedCaps(c);
    checkHackerCaps(c);
  }
  const std::vector<engine::Handle<Cap>> specified = willRemoveSpecifiedCaps;
  for (auto& h : specified) addWillRemovedCaps(h.get());
  startTask(updateFlipCap(kFlipRoundSeconds));
}

// ---------------------------------------------------------------- removal, refill and fall

void CoreGameManager::removeSameCaps(std::vector<Cap*> W, bool isAddCaps) {
  int n = static_cast<int>(W.size());
  if (useTools) {
    useTools = false;
    n = 0;
  }
  int k = -1;
  if (roundType() == RoundType::AnyCap && currentClassicRound && currentClassicRound->id() <= 1)
    n = 0;
  else if (n > 0)
    k = BoardRandom::range(0, n);
  if (W.empty()) return;

  calculateScoreAndDisplayAnimations(W);
  playCombosSound();

  // The cells left empty, by column, for the fall below.
  std::vector<CapPosition> removedCells;
  removedCells.reserve(W.size());
  for (Cap* w : W) removedCells.push_back(w->pos);
  std::vector<int> columnCount(static_cast<size_t>(kMaxX + 1), 0);
  engine::Random& fx = BoardRandom::effects();
  engine::Transform* flyLayer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;

  for (size_t j = 0; j < W.size(); ++j) {
    Cap* w = W[j];
    const CapPosition cell = w->pos;
    removeSafeDic(cell);
    removeSpecifiedCapsDic(w);
    // A piece off the board takes no more taps or drags: flying over the board it
    // would hide the pieces below it from the pointer, and a tap on it would
    // select a piece that no longer has a cell.
    w->closeClick();
    if (!w->object().activeSelf()) {
      // A piece already hidden (a special cap that fired) would never finish a
      // fly-off, since actions pause on inactive objects: it goes at once.
      removeNodeAfterAnimation(w);
    } else {
      flyOff(w, fx, flyLayer);
    }
    if (!isAddCaps) continue;
    int m = static_cast<int>(j) == k ? n : 0;
    if (m <= 3 && !defineMatch.empty()) {
      m = defineMatch.front();
      defineMatch.erase(defineMatch.begin());
    }
    if (Cap* fresh = createCap(m)) dropInAbove(fresh, cell, columnCount);
  }
  fallIntoGaps(removedCells);
}

// ---------------------------------------------------------------- special caps' removal and marks

void CoreGameManager::hideTouchCapAndRemoveFlipCaps(Cap* touchcap) {
  if (!touchcap) return;
  touchcap->displayBonus();
  if (touchcap->bonusType == CapBonusType::Letter) startLetterFlyAnimation(touchcap);
  touchcap->object().setActive(false);
  if (CapShadow* s = touchcap->capShadow.get()) s->object().setActive(false);
  std::vector<Cap*> flipping = capsByState(GameCharacterState::CapFlip);
  if (!flipping.empty()) {
    willRemovedCaps.assign(flipping.begin(), flipping.end());
    removeSameCapsAndAddNewCaps();
  }
  // The board items on the special's cell take one more hit with the board items.
}

bool CoreGameManager::leavesWithBubble(const Cap* piece) { return static_cast<int>(piece->type) < 300; }
