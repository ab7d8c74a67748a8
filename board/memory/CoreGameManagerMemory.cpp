// The memory rounds: the filled board's colours are paired, the board is shown
// for two seconds and turned face down column by column; the player opens two
// caps at a time, a pair of one colour leaves the board without refill and two
// colours turn face down again. The memory activity ends with its goal or its clock.
#include <algorithm>
#include <vector>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/core/MemoryPairs.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/RoundRecords.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

// ---------------------------------------------------------------- pairing

void CoreGameManager::addRoundCapsMemory() {
  touchEnable = false;
  std::vector<Cap*> caps;
  saveData->capDic.forEach([&caps](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get()) caps.push_back(c);
  });
  capsStartedCount = static_cast<int>(caps.size());
  const std::vector<Cap*> unpaired = boardcore::unpairedPieces(caps);
  if (unpaired.size() < 2) return;
  const CapColor target = unpaired.front()->surfaceColor;
  for (size_t k = 1; k < unpaired.size(); ++k) {
    Cap* old = unpaired[k];
    const engine::Vector3 at = old->transform().localPosition();
    const CapType oldType = old->type;
    Cap* fresh = old->changeColorAndReturnNewCap(target);
    if (!fresh) continue;
    if (int* n = bombCountDic.find(oldType)) *n -= 1;
    bombCountDic[fresh->type] += 1;
    // The new cap takes over the old one's drop into the cell (the fill's last drop ends the fill).
    fresh->transform().setLocalPosition(at);
    for (int i = 0; i < 60; ++i)
      if (CapPositionEqual(getCapPositionByGLPosition(fillTargetPoint(i)), fresh->pos)) {
        runFillDrop(fresh, i);
        break;
      }
    fresh->setupBonus();
    old->object().setActive(false);
    engine::SceneObject::destroy(&old->object());
  }
}

// ---------------------------------------------------------------- face down

void CoreGameManager::flipCapsToInside() { startTask(flipCapsToInsideIE()); }

void CoreGameManager::startMemory() { flipCapsToInside(); }

engine::Task CoreGameManager::flipCapsToInsideIE() {
  engine::Task shown = waitFixedSeconds(boardcore::kMemoryShowSeconds, true);
  co_await std::move(shown);
  const auto turns = boardcore::faceDownTurns<Cap>(kMaxX, kMaxY, [this](int x, int y) { return capAt({x, y}); });
  engine::Handle<CoreGameManager> self(this);
  for (const auto& turn : turns) {
    Cap* cap = turn.piece.get();
    auto faceDown = [self, turn] {
      CoreGameManager* gm = self.get();
      Cap* c = turn.piece.get();
      if (!gm) return;
      if (c) {
        if (turn.bottom) gm->playSoundEffect("Audio/swap");
        c->playFlipActionWithSoundAndDisplayBonus(false, false);
      }
      if (!turn.last || gm->activityEnded || gm->roundWon) return;
      gm->touchEnable = true;
      if (gm->roundType() == RoundType::ActivityMemory && gm->activityTimeText) gm->activityTimeText->startCountTime();
    };
    TransformExtend::runActions(&cap->transform(),
                                {std::make_shared<NSDelayTime>(turn.delay()), std::make_shared<NSCallFunc>(faceDown)});
  }
}

// ---------------------------------------------------------------- opening and judging

void CoreGameManager::estimateFlipCap(Cap* touchCap) {
  // A cap opened as the round ended is not judged: nothing may score after the end.
  if (activityEnded || roundWon || !touchCap) {
    currentCheckedCap.reset();
    return;
  }
  Cap* first = currentSelectCap.get();
  const boardcore::PairJudgement judged = boardcore::judgeOpened<Cap>(first, touchCap);
  if (judged == boardcore::PairJudgement::First) {
    currentSelectCap = touchCap;
  } else if (judged == boardcore::PairJudgement::Same) {
    touchCap->closeClick();
    first->closeClick();
    // Touch comes back before the removal: the goal test inside it may end the round
    // and turn touch off for good.
    touchEnable = true;
    currentCheckedCapIndexer = 0;
    currentSelectCap.reset();
    removeSameCaps({touchCap, first}, false);
    saveData->comboTimes += 1;
    maxCombos = std::max(maxCombos, saveData->comboTimes);
  } else {
    touchEnable = false;
    flipCapToInside(touchCap, first);
    saveData->comboTimes = 1;
    currentSelectCap.reset();
  }
  currentCheckedCap.reset();
}

// ---------------------------------------------------------------- the memory activity's end

void CoreGameManager::doActivityMemoryRoundTimeup(bool isOK) {
  // The goal and the clock can both end the round; the first end holds.
  if (activityEnded) return;
  activityEnded = true;
  touchEnable = false;
  if (activityTimeText) activityTimeText->stopCountTime();
  playSoundEffect("Audio/bonus_round_end");
  if (isOK) {
    BoardServices::keepActivityMemoryResult(saveData->round, saveData->score);
    openRoundBoard("BoardRoundGoal", false);
  } else {
    openRoundBoard("BoardRoundGameOver", false);
  }
  startTask(removeRoundCapsIE());
}
