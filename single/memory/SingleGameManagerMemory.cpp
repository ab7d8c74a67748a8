// The memory bonus round of the single-player game: the filled board's colours
// are paired, the caps stay face up for 2 s after OK and then turn face down
// column by column; the player turns two caps at a time: a pair of one colour
// leaves the board without refill and scores, two colours turn face down again.
// Every pair tried costs a step. The pairing, the turning order and the judging
// are the board core's, shared with the board game.
#include <algorithm>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/core/MemoryPairs.h"
#include "board/PresentCaps.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"

#include "app/records/SingleRound.h"

// ---------------------------------------------------------------- set-up and pairing

bool SingleGameManager::checkMemoryPresentCaps() {
  const std::string table = currentSingleRound ? currentSingleRound->presentCapPath : std::string();
  for (const auto& row : presentCaps) {
    const int kind = row ? static_cast<int>(row->capType) : 0;
    if (!row || (kind >= 100 && kind < 200)) continue;
    failSetup("the memory round's present-caps table \"" + table + "\" names the kind " + std::to_string(kind) +
              " (row " + std::to_string(row->id()) + "); a memory board takes plain caps only");
    return false;
  }
  return true;
}

void SingleGameManager::addRoundCapsMemory() {
  touchEnable = false;
  std::vector<SingleCap*> caps;
  saveData->capDic.forEach([&caps](const std::string&, const engine::Handle<SingleCap>& h) {
    if (SingleCap* c = h.get()) caps.push_back(c);
  });
  capsStartedCount = static_cast<int>(caps.size());
  const std::vector<SingleCap*> unpaired = boardcore::unpairedPieces(caps);
  if (unpaired.size() < 2) return;
  const CapColor target = unpaired.front()->surfaceColor;
  for (size_t k = 1; k < unpaired.size(); ++k) {
    SingleCap* old = unpaired[k];
    const CapPosition cell = old->pos;
    SingleCap* fresh = old->changeColorAndReturnNewCap(target);
    if (!fresh) continue;
    // The new cap takes over the old one's drop into the cell (the fill's last drop ends the fill).
    for (int i = 0; i < 60; ++i)
      if (CapPositionEqual(fillCell(i), cell)) {
        runFillDrop(fresh, i);
        break;
      }
    fresh->setupBonus();
    old->object().setActive(false);
    engine::SceneObject::destroyImmediate(&old->object());
  }
}

// ---------------------------------------------------------------- face down

void SingleGameManager::startMemory() { flipCapsToInside(); }

void SingleGameManager::flipCapsToInside() { startTask(flipCapsToInsideIE()); }

engine::Task SingleGameManager::flipCapsToInsideIE() {
  engine::Task shown = waitFixedSeconds(boardcore::kMemoryShowSeconds, true);
  co_await std::move(shown);
  const auto turns = boardcore::faceDownTurns<SingleCap>(kMaxX, kMaxY, [this](int x, int y) { return capAt({x, y}); });
  engine::Handle<SingleGameManager> self(this);
  for (const auto& turn : turns) {
    SingleCap* cap = turn.piece.get();
    auto faceDown = [self, turn] {
      SingleGameManager* gm = self.get();
      if (!gm) return;
      if (SingleCap* c = turn.piece.get()) {
        if (turn.bottom) gm->playSoundEffect("Audio/swap");
        c->playFlipActionWithSoundAndDisplayBonus(false);
      }
      if (!turn.last || gm->roundEnded()) return;
      gm->touchEnable = true;
      if (SingleTimeText* clock = gm->singleTimeText.get()) clock->startCountTime();
    };
    TransformExtend::runActions(&cap->transform(),
                                {std::make_shared<NSDelayTime>(turn.delay()), std::make_shared<NSCallFunc>(faceDown)});
  }
}

// ---------------------------------------------------------------- turning up and judging

void SingleGameManager::estimateFlipCap(SingleCap* touchCap) {
  // A cap turned up as the round ended is not judged: nothing may score or cost a step afterwards.
  if (roundEnded_ || !touchCap) {
    currentCheckedCap.reset();
    return;
  }
  SingleCap* first = currentSelectCap.get();
  switch (boardcore::judgeOpened<SingleCap>(first, touchCap)) {
    case boardcore::PairJudgement::First: currentSelectCap = touchCap; break;
    case boardcore::PairJudgement::Same:
      touchCap->closeClick();
      first->closeClick();
      _willRemovedCaps.clear();
      _willRemovedCaps.emplace_back(touchCap);
      _willRemovedCaps.emplace_back(first);
      // The removal ends in the goal test, which ends the round when the board is empty.
      removeSameCaps({touchCap, first}, false);
      saveData->comboTimes += 1;
      maxCombos = std::max(maxCombos, saveData->comboTimes);
      currentCheckedCapIndexer = 0;
      touchEnable = !roundEnded_;
      currentSelectCap.reset();
      saveData->currentSteps -= 1;
      break;
    case boardcore::PairJudgement::Different:
      touchEnable = false;
      flipCapToInside(touchCap, first);
      saveData->comboTimes = 1;
      currentSelectCap.reset();
      saveData->currentSteps -= 1;
      break;
  }
  currentCheckedCap.reset();
}
