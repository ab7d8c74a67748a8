// The line search (the board core's) and the swap of two neighbouring caps
// with its timeline: the exchange at once, the roll to the new cells in 0.42 s,
// then either the flip of the lines made (0.1 s later) or the swap back.
#include <algorithm>

#include "board/core/LineFinder.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"

namespace {
constexpr float kSwapSeconds = 0.42f;
constexpr float kAfterSwapSeconds = 0.1f;
const engine::Vector3 kShadowOffset{6.f, -6.f, 0.f};

void turnTo(engine::Transform* t, float degrees) { t->setLocalEulerAngles({0.f, 0.f, degrees}); }

// A turn takes no time: it is applied where the sequence stands, not as a step of its own.
std::shared_ptr<NSCallFunc> turnAction(engine::Transform* t, float degrees) {
  engine::Handle<engine::SceneObject> obj(&t->object());
  return std::make_shared<NSCallFunc>([obj, degrees] {
    if (engine::SceneObject* o = obj.get()) turnTo(&o->transform(), degrees);
  });
}

// Turns a piece toward its old cell, runs its actions and starts its roll, all at once.
void startRoll(GameCharacter* piece, float angle, std::vector<NSFiniteTimeActionPtr> actions) {
  turnTo(&piece->transform(), angle);
  TransformExtend::runActions(&piece->transform(), std::move(actions));
  piece->startAnimation(GameCharacterState::CapFlip360);
}
}  // namespace

std::vector<SingleCap*> SingleGameManager::findhSameCapsByTargetCap(SingleCap* targetCap,
                                                                    const SingleCapDictionary& capsDic) {
  return boardcore::findLines(targetCap, capsDic);
}

void SingleGameManager::estimateSameColor(std::vector<SingleCap*>& list, SingleCap* targetCap, CapPosition pos1,
                                          CapPosition pos0, const SingleCapDictionary& capsDic) {
  boardcore::pairTest(list, targetCap, pos1, pos0, capsDic);
}

void SingleGameManager::swapCapPos(SingleCap* oneCap, SingleCap* otherCap, bool checkSameCaps) {
  if (!oneCap || !otherCap) return;
  touchEnable = false;
  currentSelectCap.reset();
  const engine::Vector3 PA = oneCap->transform().localPosition();
  const engine::Vector3 PB = otherCap->transform().localPosition();
  const CapPosition A = oneCap->pos;
  const CapPosition B = otherCap->pos;
  changeCapPos(A, otherCap);
  changeCapPos(B, oneCap);
  oneCap->refreshData();
  otherCap->refreshData();
  const float aS = getAngleByDir(twoCapsDirection(oneCap, otherCap));
  const float aT = getAngleByDir(twoCapsDirection(otherCap, oneCap));

  std::vector<SingleCap*> made;
  if (checkSameCaps) {
    made = findhSameCapsByTargetCap(oneCap, saveData->capDic);
    for (SingleCap* c : findhSameCapsByTargetCap(otherCap, saveData->capDic))
      if (std::find(made.begin(), made.end(), c) == made.end()) made.push_back(c);
  }
  const bool kept = checkSameCaps && !made.empty();
  const bool refused = checkSameCaps && made.empty();
  if (kept) startFlipSetComboTimesAndMoveCount(true);

  engine::Handle<SingleGameManager> self(this);
  engine::Handle<SingleCap> one(oneCap), other(otherCap);
  // Callbacks that fall on the same moment share one call, since each child of a
  // sequence takes a step of its own.
  std::vector<NSFiniteTimeActionPtr> sActions{std::make_shared<NSMoveTo>(PB, kSwapSeconds)};
  sActions.push_back(std::make_shared<NSCallFunc>([self, one, other, kept] {
    if (SingleCap* c = one.get()) turnTo(&c->transform(), 0.f);
    if (SingleGameManager* gm = self.get(); gm && kept) gm->onSwapCapPosEnd(one.get(), other.get());
  }));
  if (kept) {
    std::vector<engine::Handle<SingleCap>> batch(made.begin(), made.end());
    sActions.push_back(std::make_shared<NSDelayTime>(kAfterSwapSeconds));
    sActions.push_back(std::make_shared<NSCallFunc>([self, batch] {
      SingleGameManager* gm = self.get();
      if (!gm) return;
      std::vector<SingleCap*> caps;
      for (auto& h : batch)
        if (SingleCap* c = h.get()) caps.push_back(c);
      gm->flipWillRemovedCaps(caps);
    }));
  }
  const bool swapBack = !checkSameCaps;
  std::vector<NSFiniteTimeActionPtr> tActions{std::make_shared<NSMoveTo>(PA, kSwapSeconds)};
  tActions.push_back(std::make_shared<NSCallFunc>([self, one, other, swapBack] {
    SingleGameManager* gm = self.get();
    if (gm) gm->playCapFlipSound();
    if (SingleCap* c = other.get()) turnTo(&c->transform(), 0.f);
    if (gm && swapBack) gm->onSwapCapPosEndAndEnableTouch(one.get(), other.get());
  }));
  if (refused) {
    tActions.push_back(std::make_shared<NSDelayTime>(kAfterSwapSeconds));
    tActions.push_back(std::make_shared<NSCallFunc>([self, one, other] {
      if (SingleGameManager* gm = self.get()) gm->onNoSameColorWhenCapMoveEnd(one.get(), other.get());
    }));
  }
  startRoll(oneCap, aS, std::move(sActions));
  if (SingleCapShadow* s = oneCap->capShadow.get())
    startRoll(s, aS, {std::make_shared<NSMoveTo>(PB + kShadowOffset, kSwapSeconds), turnAction(&s->transform(), 0.f)});
  startRoll(otherCap, aT, std::move(tActions));
  if (SingleCapShadow* s = otherCap->capShadow.get())
    startRoll(s, aT, {std::make_shared<NSMoveTo>(PA + kShadowOffset, kSwapSeconds), turnAction(&s->transform(), 0.f)});
  oneCap->stopChildStarAnimations();
  otherCap->stopChildStarAnimations();
  playSoundEffect("Audio/swap");
}

void SingleGameManager::onNoSameColorWhenCapMoveEnd(SingleCap* oneCap, SingleCap* otherCap) {
  playSoundEffect("Audio/wrong");
  swapCapPos(oneCap, otherCap, false);
}

void SingleGameManager::onSwapCapPosEnd(SingleCap* oneCap, SingleCap* otherCap) {
  for (SingleCap* c : {oneCap, otherCap}) {
    if (!c) continue;
    if (c->bonusType != CapBonusType::None) c->resumeChildStarAnimations();
    c->state = GameCharacterState::CapIdle;
  }
}

void SingleGameManager::onSwapCapPosEndAndEnableTouch(SingleCap* oneCap, SingleCap* otherCap) {
  onSwapCapPosEnd(oneCap, otherCap);
  touchEnable = !roundEnded();
}

void SingleGameManager::startFlipSetComboTimesAndMoveCount(bool isUseStep) {
  saveData->comboTimes = 1;
  saveData->currentMoveCount += 1;
  if (isUseStep) saveData->currentSteps -= 1;
}

void SingleGameManager::playCapFlipSound() { playSoundEffect("Audio/flip_first"); }

void SingleGameManager::checkSameCap(SingleCap* touchcap) {
  touchEnable = false;
  currentSelectCap.reset();
  startFlipSetComboTimesAndMoveCount(false);
  std::vector<SingleCap*> lines =
      touchcap ? findhSameCapsByTargetCap(touchcap, saveData->capDic) : std::vector<SingleCap*>{};
  if (!lines.empty())
    flipWillRemovedCaps(lines);
  else
    touchEnable = !roundEnded();
}
