// The memory rounds: the filled board's colours are paired, the board is shown
// for two seconds and turned face down column by column; the player opens two
// caps at a time, a pair of one colour leaves the board without refill and two
// colours turn face down again. The memory activity ends with its goal or its clock.
#include <algorithm>
#include <vector>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/RoundRecords.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {
constexpr float kOpenSeconds = 0.23f;
constexpr float kWrongPairSeconds = 0.2f;

void animateWithShadow(Cap* cap, GameCharacterState s) {
  cap->startAnimation(s);
  if (CapShadow* shadow = cap->capShadow.get()) shadow->startAnimation(s);
}
}  // namespace

// ---------------------------------------------------------------- pairing

void CoreGameManager::addRoundCapsMemory() {
  touchEnable = false;
  std::vector<Cap*> caps;
  saveData->capDic.forEach([&caps](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get()) caps.push_back(c);
  });
  capsStartedCount = static_cast<int>(caps.size());
  // One open cap per colour, walking from the last cap to the first: a second cap
  // of a colour closes it, the next opens it again.
  OrderedDictionary<int, Cap*> open;
  for (auto it = caps.rbegin(); it != caps.rend(); ++it) {
    const int colour = static_cast<int>((*it)->surfaceColor);
    if (open.containsKey(colour))
      open.remove(colour);
    else
      open.add(colour, *it);
  }
  const std::vector<Cap*> unpaired = open.values();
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
  engine::Task shown = waitFixedSeconds(kMemoryShowSeconds, true);
  co_await std::move(shown);
  struct Turn {
    engine::Handle<Cap> cap;
    int column;
    bool bottom;
  };
  std::vector<Turn> turns;
  for (int x = 0; x <= kMaxX; ++x) {
    const int bottom = x % 2 == 0 ? 1 : 0;
    for (int y = bottom; y <= kMaxY; y += 2)
      if (Cap* c = capAt({x, y})) turns.push_back({engine::Handle<Cap>(c), x, y == bottom});
  }
  engine::Handle<CoreGameManager> self(this);
  for (size_t k = 0; k < turns.size(); ++k) {
    const Turn turn = turns[k];
    const bool last = k + 1 == turns.size();
    Cap* cap = turn.cap.get();
    auto faceDown = [self, turn, last] {
      CoreGameManager* gm = self.get();
      Cap* c = turn.cap.get();
      if (!gm) return;
      if (c) {
        if (turn.bottom) gm->playSoundEffect("Audio/swap");
        c->playFlipActionWithSoundAndDisplayBonus(false, false);
      }
      if (!last || gm->activityEnded || gm->roundWon) return;
      gm->touchEnable = true;
      if (gm->roundType() == RoundType::ActivityMemory && gm->activityTimeText) gm->activityTimeText->startCountTime();
    };
    TransformExtend::runActions(&cap->transform(),
                                {std::make_shared<NSDelayTime>(kMemoryColumnSeconds * static_cast<float>(turn.column)),
                                 std::make_shared<NSCallFunc>(faceDown)});
  }
}

// ---------------------------------------------------------------- opening and judging

void CoreGameManager::flipCap(Cap* touchCap) {
  if (!touchEnable || !touchCap) return;
  if (touchCap == currentCheckedCap.get() || touchCap == currentSelectCap.get()) return;
  if (currentCheckedCapIndexer >= 2) return;
  ++currentCheckedCapIndexer;
  currentCheckedCap = touchCap;
  animateWithShadow(touchCap, GameCharacterState::CapFlipBack);
  engine::Handle<CoreGameManager> self(this);
  engine::Handle<Cap> opened(touchCap);
  TransformExtend::runActions(&touchCap->transform(), {std::make_shared<NSDelayTime>(kOpenSeconds),
                                                       std::make_shared<NSCallFunc>([self, opened] {
                                                         CoreGameManager* gm = self.get();
                                                         if (gm && opened) gm->estimateFlipCap(opened.get());
                                                       })});
}

void CoreGameManager::estimateFlipCap(Cap* touchCap) {
  // A cap opened as the round ended is not judged: nothing may score after the end.
  if (activityEnded || roundWon || !touchCap) {
    currentCheckedCap.reset();
    return;
  }
  Cap* first = currentSelectCap.get();
  if (!first) {
    currentSelectCap = touchCap;
  } else if (first->surfaceColor == touchCap->surfaceColor) {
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

void CoreGameManager::flipCapToInside(Cap* aCap, Cap* bCap) {
  for (Cap* c : {aCap, bCap})
    if (c) animateWithShadow(c, GameCharacterState::CapFlipFast);
  engine::Handle<CoreGameManager> self(this);
  TransformExtend::runActions(&transform(),
                              {std::make_shared<NSDelayTime>(kWrongPairSeconds), std::make_shared<NSCallFunc>([self] {
                                 CoreGameManager* gm = self.get();
                                 if (!gm) return;
                                 gm->playSoundEffect("Audio/wrong");
                                 gm->currentCheckedCapIndexer = 0;
                                 if (!gm->activityEnded && !gm->roundWon) gm->touchEnable = true;
                               })});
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
