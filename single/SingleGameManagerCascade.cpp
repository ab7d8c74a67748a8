// The cascade after a move or a special's hits: the batch flips group by group,
// is scored and flies off; the caps above fall into the gaps while new caps
// drop in from above the grid; the fallen caps are searched again until the
// board settles. The loop, the waits and the geometry are the board core's.
#include <algorithm>

#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/caps/CapEffects.h"
#include "board/core/CascadeLoop.h"
#include "board/core/ComboSounds.h"
#include "board/core/FallPlanner.h"
#include "board/core/FlyOff.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"

// ---------------------------------------------------------------- the flip

void SingleGameManager::flipWillRemovedCaps(const std::vector<SingleCap*>& willRemovedCaps) {
  if (willRemovedCaps.empty()) return;
  _willRemovedCaps.clear();
  clearAllCategoryArr();
  for (SingleCap* c : willRemovedCaps) boardcore::addToBatch(_willRemovedCaps, _allCategoryArr, c);
  startTask(updateFlipCap(boardcore::kFlipRoundSeconds));
}

engine::Task SingleGameManager::updateFlipCap(float duration) {
  return boardcore::flipGroups<SingleCap>(
      _allCategoryArr.values(), duration, [this](float s, bool exceed) { return waitFixedSeconds(s, exceed); },
      [](SingleCap* c) {
        c->state = GameCharacterState::CapFlip;
        c->playFlipActionWithSoundAndDisplayBonus(true);
      },
      [this] { clearAllCategoryArr(); }, [this] { removeSameCapsAndAddNewCaps(); });
}

void SingleGameManager::clearAllCategoryArr() { _allCategoryArr.clear(); }

// ---------------------------------------------------------------- removal, refill and fall

void SingleGameManager::removeSameCapsAndAddNewCaps() {
  std::vector<SingleCap*> batch;
  for (auto& h : _willRemovedCaps)
    if (SingleCap* c = h.get()) batch.push_back(c);
  removeSameCaps(std::move(batch), true);
}

void SingleGameManager::removeNodeAfterAnimation(SingleCap* willRemovedCap) { destroyCap(willRemovedCap); }

void SingleGameManager::bubbleParticle(SingleCap* willRemovedCap) {
  if (!willRemovedCap || !willRemovedLayer()) return;
  if (Bubble* b = openBoardTemplate<Bubble>("Bubble", willRemovedLayer()))
    b->transform().setLocalPosition(willRemovedCap->transform().localPosition());
}

std::shared_ptr<NSBezierTo> SingleGameManager::moveWithParabola(SingleCap* cap, engine::Vector2 startPoint,
                                                                engine::Vector2 endPoint, float deltaTime) {
  (void)cap;
  return boardcore::flyOffCurve(BoardRandom::effects(), startPoint, endPoint, deltaTime, kPadRadioWidth,
                                kPadRadioHeight);
}

void SingleGameManager::removeSameCaps(std::vector<SingleCap*> W, bool isAddCaps) {
  if (W.empty()) return;
  if (removalListener) removalListener(W);
  calculateScoreAndDisplayAnimations(W);
  playCombosSound();

  std::vector<CapPosition> removedCells;
  removedCells.reserve(W.size());
  for (SingleCap* w : W) removedCells.push_back(w->pos);
  std::vector<int> columnCount(static_cast<size_t>(kMaxX + 1), 0);
  engine::Random& fx = BoardRandom::effects();
  engine::Transform* flyLayer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;
  engine::Handle<SingleGameManager> self(this);

  for (SingleCap* c : W) {
    const CapPosition cell = c->pos;
    removeSafeDic(cell);
    // A cap off the board takes no more taps: flying over the board it would hide the
    // caps below it from the pointer and select a cap without a cell.
    c->closeClick();
    const engine::Vector3 p = c->transform().localPosition();
    const boardcore::FlyOffPlan plan = boardcore::drawFlyOff(fx);
    engine::Handle<SingleCap> gone(c);
    std::vector<NSFiniteTimeActionPtr> flight;
    if (auto path = moveWithParabola(c, {p.x, p.y}, plan.end({p.x, p.y}, kPadRadioWidth), plan.duration()))
      flight.push_back(path);
    flight.push_back(std::make_shared<NSCallFunc>([self, gone] {
      if (SingleGameManager* gm = self.get()) gm->removeNodeAfterAnimation(gone.get());
    }));
    if (static_cast<int>(c->type) <= 200) {
      bubbleParticle(c);
      if (c->bonusType == CapBonusType::Letter)
        startLetterFlyAnimation(c);
      else if (c->bonusType != CapBonusType::None)
        c->removeChildBonus();
    }
    SingleCapShadow* shadow = c->capShadow.get();
    if (flyLayer) {
      c->transform().setParent(flyLayer, false);
      if (shadow) shadow->transform().setParent(flyLayer, false);
    }
    const float turn = boardcore::drawSpin(fx);
    TransformExtend::runActions(&c->transform(), std::move(flight));
    TransformExtend::runAction(&c->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
    c->startAnimation(GameCharacterState::CapFallOff);
    if (shadow) {
      TransformExtend::runAction(&shadow->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
      shadow->startAnimation(GameCharacterState::CapFallOff);
    }
    if (!isAddCaps) continue;
    SingleCap* fresh = createCap();
    if (!fresh) continue;
    const size_t column = static_cast<size_t>(std::clamp(cell.x, 0, kMaxX));
    const CapPosition above = boardcore::refillCell(cell.x, columnCount[column], kMaxY);
    ++columnCount[column];
    fresh->setCapPosition(above);
    fresh->transform().setLocalPosition(glPositionByCapPosition(above));
    if (SingleCapShadow* s = fresh->capShadow.get()) s->follow();
    addSafeDic(above, fresh);
  }

  animationCaps.clear();
  displayCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<SingleCap>& h) {
    if (h) displayCaps.push_back(h);
  });
  int F = 0;
  for (auto& h : displayCaps) {
    SingleCap* d = h.get();
    if (!d) continue;
    const int m = boardcore::fallCells(removedCells, d->pos);
    if (m < 1) continue;
    changeCapPos(boardcore::fallTarget(d->pos, m), d);
    d->refreshData();
    animationCaps.emplace_back(d);
    const engine::Vector3 from = d->transform().localPosition();
    TransformExtend::runAction(
        &d->transform(),
        std::make_shared<NSMoveTo>(engine::Vector3{from.x, from.y - boardcore::fallDistance(m, capSize), from.z},
                                   kTimeCapFallingPerCapDuration * static_cast<float>(m)));
    F = std::max(F, m);
  }
  displayCaps.clear();
  std::vector<SingleCap*> fell;
  for (auto& h : animationCaps)
    if (SingleCap* c = h.get()) fell.push_back(c);
  onCapsFallEnd(std::move(fell), kTimeCapFallingPerCapDuration * static_cast<float>(F));
}

// ---------------------------------------------------------------- after the fall

void SingleGameManager::onCapsFallEnd(std::vector<SingleCap*> animationFinishedCaps, float afterDelay) {
  if (isMemoryRound()) {
    displayGameProgress();
    return;
  }
  startTask(onCapsFallEndIE(std::move(animationFinishedCaps), afterDelay));
}

engine::Task SingleGameManager::onCapsFallEndIE(std::vector<SingleCap*> animationFinishedCaps, float afterDelay) {
  return boardcore::testAfterFall<SingleCap>(
      std::move(animationFinishedCaps), afterDelay,
      [this](float s, bool exceed) { return waitFixedSeconds(s, exceed); },
      [this](SingleCap* c) { return findhSameCapsByTargetCap(c, saveData->capDic); },
      [this] { return capsByState(GameCharacterState::CapWillFlip); },
      [this] {
        saveData->comboTimes = 0;
        touchEnable = !roundEnded();
        isSpecialMatching = false;
        needCountMovesLeft = !roundEnded();
        displayGameProgress();
      },
      [this] { saveData->comboTimes += 1; },
      [this](const std::vector<SingleCap*>& batch) { flipWillRemovedCaps(batch); });
}

// ---------------------------------------------------------------- specials' removal and marks

namespace {
// Hidden but active: its actions go on, so its fly-off ends and destroys it like any removed cap.
void hideImages(engine::SceneObject& obj) {
  for (auto* img : obj.getComponentsInChildren<engine::Image>(true)) img->setEnabled(false);
}
}  // namespace

void SingleGameManager::hideTouchCapAndRemoveFlipCaps(SingleCap* touchcap) {
  if (!touchcap) return;
  touchcap->displayBonus();
  if (touchcap->bonusType == CapBonusType::Letter) startLetterFlyAnimation(touchcap);
  hideImages(touchcap->object());
  if (SingleCapShadow* s = touchcap->capShadow.get()) hideImages(s->object());
  std::vector<SingleCap*> flipping = capsByState(GameCharacterState::CapFlip);
  if (flipping.empty()) return;
  _willRemovedCaps.assign(flipping.begin(), flipping.end());
  removeSameCapsAndAddNewCaps();
}

void SingleGameManager::changeWillFlipStateByCap(SingleCap* aCap, SingleCap* touchCap) {
  boardcore::markWillFlip(aCap, touchCap,
                          [this](SingleCap* c) { return findhSameCapsByTargetCap(c, saveData->capDic); });
}

void SingleGameManager::changeWillFlipStateByCap(SingleCap* aCap, SingleCap* touchCap, SingleCap* nCap) {
  boardcore::markWillFlipWithout(aCap, touchCap, nCap,
                                 [this](SingleCap* c) { return findhSameCapsByTargetCap(c, saveData->capDic); });
}

void SingleGameManager::playCombosSound() {
  playSoundEffect(boardcore::comboSound(saveData->comboTimes, isMemoryRound()));
}

void SingleGameManager::refreshCapsData() {
  saveData->capDic.forEach([](const std::string&, const engine::Handle<SingleCap>& h) {
    if (SingleCap* c = h.get()) c->refreshData();
  });
}
