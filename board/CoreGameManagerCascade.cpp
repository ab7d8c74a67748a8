// The cascade after a move: the batch is grouped by line tag and turned over one
// piece per group every 0.2 s, then removed; the pieces above fall into the gaps,
// new pieces drop in from above the board, and the fallen pieces are searched
// again until the board settles. Every wait counts fixed steps.
#include <algorithm>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/core/CascadeLoop.h"
#include "board/core/ComboSounds.h"
#include "board/core/FallPlanner.h"
#include "board/core/FlyOff.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {
using boardcore::kFlipRoundSeconds;

bool hasCap(const std::vector<engine::Handle<Cap>>& list, const Cap* c) { return boardcore::holds(list, c); }
}  // namespace

// ---------------------------------------------------------------- fixed-step waits

engine::Task CoreGameManager::waitFixedSeconds(float seconds, bool exceed) {
  if (!fixedStepHook_)
    fixedStepHook_ =
        boardcore::countFixedSteps(engine::Handle<CoreGameManager>(this), &CoreGameManager::fixedStepCount_);
  return boardcore::waitFixedSteps(&fixedStepCount_, seconds, exceed);
}

// ---------------------------------------------------------------- the start of a move

void CoreGameManager::startFlipSetComboTimesAndMoveCount(bool isUseStep) {
  saveData->comboTimes = 1;
  saveData->currentMoveCount += 1;
  if (isUseStep) saveData->currentSteps -= 1;
}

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

void CoreGameManager::clearAllCategoryArr() { allCategoryArr.clear(); }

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

engine::Task CoreGameManager::updateFlipCap(float duration) {
  return boardcore::flipGroups<Cap>(
      allCategoryArr.values(), duration, [this](float s, bool exceed) { return waitFixedSeconds(s, exceed); },
      [](Cap* c) {
        c->state = GameCharacterState::CapFlip;
        c->playFlipActionWithSoundAndDisplayBonus(true);
      },
      [this] { clearAllCategoryArr(); }, [this] { removeSameCapsAndAddNewCaps(); });
}

// ---------------------------------------------------------------- removal, refill and fall

void CoreGameManager::removeSameCapsAndAddNewCaps() {
  std::vector<Cap*> batch;
  for (auto& h : willRemovedCaps)
    if (Cap* c = h.get()) batch.push_back(c);
  removeSameCaps(std::move(batch), true);
}

void CoreGameManager::removeNodeAfterAnimation(Cap* cap) {
  if (!cap) return;
  if (CapShadow* s = cap->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
  engine::SceneObject::destroyImmediate(&cap->object());
}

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
  int columnCount[8] = {};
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
      const engine::Vector3 p = w->transform().localPosition();
      const boardcore::FlyOffPlan plan = boardcore::drawFlyOff(fx);
      const engine::Vector2 end = plan.end({p.x, p.y}, kPadRadioWidth);
      engine::Handle<CoreGameManager> self(this);
      engine::Handle<Cap> gone(w);
      std::vector<NSFiniteTimeActionPtr> flight;
      if (auto path = moveWithParabola(w, {p.x, p.y}, end, plan.duration())) flight.push_back(path);
      flight.push_back(std::make_shared<NSCallFunc>([self, gone] {
        if (CoreGameManager* gm = self.get()) gm->removeNodeAfterAnimation(gone.get());
      }));
      if (static_cast<int>(w->type) < 300) {
        bubbleParticle(w);
        if (w->bonusType == CapBonusType::Letter)
          startLetterFlyAnimation(w);
        else
          w->removeChildBonus();
      }
      CapShadow* shadow = w->capShadow.get();
      if (flyLayer) {
        w->transform().setParent(flyLayer, false);
        if (shadow) shadow->transform().setParent(flyLayer, false);
      }
      const float turn = boardcore::drawSpin(fx);
      TransformExtend::runActions(&w->transform(), std::move(flight));
      TransformExtend::runAction(&w->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
      w->startAnimation(GameCharacterState::CapFallOff);
      if (shadow) {
        TransformExtend::runAction(&shadow->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
        shadow->startAnimation(GameCharacterState::CapFallOff);
      }
    }
    if (!isAddCaps) continue;
    int m = static_cast<int>(j) == k ? n : 0;
    if (m <= 3 && !defineMatch.empty()) {
      m = defineMatch.front();
      defineMatch.erase(defineMatch.begin());
    }
    Cap* fresh = createCap(m);
    if (!fresh) continue;
    const int column = std::clamp(cell.x, 0, 7);
    const CapPosition above = boardcore::refillCell(cell.x, columnCount[column], kMaxY);
    fresh->setCapPosition(above);
    fresh->transform().setLocalPosition(glPositionByCapPosition(above));
    if (CapShadow* s = fresh->capShadow.get()) s->follow();
    addSafeDic(above, fresh);
    ++columnCount[column];
  }

  animationCaps.clear();
  displayCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<Cap>& h) {
    if (h) displayCaps.push_back(h);
  });
  int F = 0;
  for (auto& h : displayCaps) {
    Cap* p = h.get();
    if (!p) continue;
    const int f = boardcore::fallCells(removedCells, p->pos);
    if (f < 1) continue;
    changeCapPos(boardcore::fallTarget(p->pos, f), p);
    p->refreshData();
    if (!hasCap(animationCaps, p)) animationCaps.emplace_back(p);
    const engine::Vector3 from = p->transform().localPosition();
    TransformExtend::runAction(
        &p->transform(),
        std::make_shared<NSMoveTo>(engine::Vector3{from.x, from.y - boardcore::fallDistance(f), from.z},
                                   kTimeCapFallingPerCapDuration * static_cast<float>(f)));
    F = std::max(F, f);
  }
  displayCaps.clear();
  std::vector<Cap*> fell;
  for (auto& h : animationCaps)
    if (Cap* c = h.get()) fell.push_back(c);
  onCapsFallEnd(std::move(fell), kTimeCapFallingPerCapDuration * static_cast<float>(F));
}

// ---------------------------------------------------------------- after the fall

void CoreGameManager::onCapsFallEnd(std::vector<Cap*> animationFinishedCaps, float afterDelay) {
  if (isMemoryRound()) {
    displayGameProgress();
    return;
  }
  startTask(onCapsFallEndIE(std::move(animationFinishedCaps), afterDelay));
}

engine::Task CoreGameManager::onCapsFallEndIE(std::vector<Cap*> animationFinishedCaps, float afterDelay) {
  return boardcore::testAfterFall<Cap>(
      std::move(animationFinishedCaps), afterDelay,
      [this](float s, bool exceed) { return waitFixedSeconds(s, exceed); },
      [this](Cap* c) { return findhSameCapsByTargetCap(c, saveData->capDic); },
      [this] { return capsByState(GameCharacterState::CapWillFlip); },
      [this] {
        saveData->comboTimes = 0;
        touchEnable = true;
        isSpecialMatching = false;
        needCountMovesLeft = true;
        displayGameProgress();
      },
      [this] { saveData->comboTimes += 1; }, [this](const std::vector<Cap*>& batch) { flipWillRemovedCaps(batch); });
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

void CoreGameManager::changeWillFlipStateByCap(Cap* aCap, Cap* touchCap) {
  boardcore::markWillFlip(aCap, touchCap, [this](Cap* c) { return findhSameCapsByTargetCap(c, saveData->capDic); });
}

void CoreGameManager::changeWillFlipStateByCap(Cap* aCap, Cap* touchCap, Cap* nCap) {
  boardcore::markWillFlipWithout(aCap, touchCap, nCap,
                                 [this](Cap* c) { return findhSameCapsByTargetCap(c, saveData->capDic); });
}

std::vector<Cap*> CoreGameManager::capsByState(GameCharacterState s) const {
  std::vector<Cap*> out;
  saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get(); c && c->state == s) out.push_back(c);
  });
  return out;
}

void CoreGameManager::playCombosSound() {
  const std::string sound = boardcore::comboSound(saveData->comboTimes, isMemoryRound());
  if (!sound.empty()) playSoundEffect(sound);
}
