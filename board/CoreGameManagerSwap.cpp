// The swap of two neighbouring pieces: they trade cells in the dictionary at
// once, then move over 0.42 s turning over; when neither stands in a line
// afterwards they trade back, and otherwise the cascade takes the lines.
#include <algorithm>

#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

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
}  // namespace

void CoreGameManager::swapCapPos(Cap* oneCap, Cap* otherCap, bool checkSameCaps) {
  if (!oneCap || !otherCap) return;
  // A move uses a step: in a round that counts steps none starts without one, whatever
  // boards stand over the board (the steps offer is opened instead, as for a special's tap).
  if (checkSameCaps && !checkSteps()) {
    currentSelectCap.reset();
    return;
  }
  touchEnable = false;
  const engine::Vector3 ps = oneCap->transform().localPosition();
  const engine::Vector3 pt = otherCap->transform().localPosition();
  currentSelectCap.reset();

  const CapPosition sourceCell = oneCap->pos;
  const CapPosition targetCell = otherCap->pos;
  changeCapPos(sourceCell, otherCap);
  changeCapPos(targetCell, oneCap);
  oneCap->refreshData();
  otherCap->refreshData();
  const float as = getAngleByDir(twoCapsDirection(oneCap, otherCap));
  const float at = getAngleByDir(twoCapsDirection(otherCap, oneCap));

  engine::Handle<CoreGameManager> self(this);
  engine::Handle<Cap> one(oneCap);
  engine::Handle<Cap> other(otherCap);
  CapShadow* sourceShadow = oneCap->capShadow.get();
  CapShadow* targetShadow = otherCap->capShadow.get();

  // Callbacks that follow one another at the same moment share one call, since
  // each child of a sequence takes a step of its own.
  std::vector<NSFiniteTimeActionPtr> source{std::make_shared<NSMoveTo>(pt, kSwapSeconds)};
  std::vector<NSFiniteTimeActionPtr> target{std::make_shared<NSMoveTo>(ps, kSwapSeconds)};
  std::vector<engine::Handle<Cap>> batch;
  bool refused = false;
  if (checkSameCaps) {
    std::vector<Cap*> lines = findhSameCapsByTargetCap(oneCap, saveData->capDic);
    for (Cap* c : findhSameCapsByTargetCap(otherCap, saveData->capDic))
      if (std::find(lines.begin(), lines.end(), c) == lines.end()) lines.push_back(c);
    refused = lines.empty();
    if (!refused) {
      for (Cap* c : {oneCap, otherCap})
        if (std::find(lines.begin(), lines.end(), c) != lines.end()) c->state = GameCharacterState::CapWillFlip;
      startFlipSetComboTimesAndMoveCount(true);
      batch.assign(lines.begin(), lines.end());
    }
  }
  const bool lined = checkSameCaps && !refused;
  source.push_back(std::make_shared<NSCallFunc>([self, one, other, lined] {
    if (Cap* c = one.get()) turnTo(&c->transform(), 0.f);
    if (CoreGameManager* gm = self.get(); gm && lined) gm->onSwapCapPosEnd(one.get(), other.get());
  }));
  if (lined) {
    source.push_back(std::make_shared<NSDelayTime>(kAfterSwapSeconds));
    source.push_back(std::make_shared<NSCallFunc>([self, batch] {
      CoreGameManager* gm = self.get();
      if (!gm) return;
      std::vector<Cap*> caps;
      for (auto& h : batch)
        if (Cap* c = h.get()) caps.push_back(c);
      gm->flipWillRemovedCaps(caps);
    }));
  }
  const bool swapBack = !checkSameCaps;
  target.push_back(std::make_shared<NSCallFunc>([self, one, other, swapBack] {
    CoreGameManager* gm = self.get();
    if (gm) gm->playCapFlipSound();
    if (Cap* c = other.get()) turnTo(&c->transform(), 0.f);
    if (gm && swapBack) gm->onSwapCapPosEndAndEnableTouch(one.get(), other.get());
  }));
  if (refused) {
    target.push_back(std::make_shared<NSDelayTime>(kAfterSwapSeconds));
    target.push_back(std::make_shared<NSCallFunc>([self, one, other] {
      if (CoreGameManager* gm = self.get()) gm->onNoSameColorWhenCapMoveEnd(one.get(), other.get());
    }));
  }

  // The four start together; each piece is turned toward the cell it comes from.
  turnTo(&oneCap->transform(), as);
  TransformExtend::runActions(&oneCap->transform(), std::move(source));
  oneCap->startAnimation(GameCharacterState::CapFlip360);
  if (sourceShadow) {
    turnTo(&sourceShadow->transform(), as);
    TransformExtend::runActions(
        &sourceShadow->transform(),
        {std::make_shared<NSMoveTo>(pt + kShadowOffset, kSwapSeconds), turnAction(&sourceShadow->transform(), 0.f)});
    sourceShadow->startAnimation(GameCharacterState::CapFlip360);
  }
  turnTo(&otherCap->transform(), at);
  TransformExtend::runActions(&otherCap->transform(), std::move(target));
  otherCap->startAnimation(GameCharacterState::CapFlip360);
  if (targetShadow) {
    turnTo(&targetShadow->transform(), at);
    TransformExtend::runActions(
        &targetShadow->transform(),
        {std::make_shared<NSMoveTo>(ps + kShadowOffset, kSwapSeconds), turnAction(&targetShadow->transform(), 0.f)});
    targetShadow->startAnimation(GameCharacterState::CapFlip360);
  }
  oneCap->stopChildStarAnimations();
  otherCap->stopChildStarAnimations();
  playSoundEffect("Audio/swap");
}

void CoreGameManager::onSwapCapPosEnd(Cap* oneCap, Cap* otherCap) {
  for (Cap* c : {oneCap, otherCap}) {
    if (!c) continue;
    if (c->state != GameCharacterState::CapWillFlip) c->resumeChildStarAnimations();
  }
  for (Cap* c : {oneCap, otherCap})
    if (c) c->state = GameCharacterState::CapIdle;
}

void CoreGameManager::onSwapCapPosEndAndEnableTouch(Cap* oneCap, Cap* otherCap) {
  onSwapCapPosEnd(oneCap, otherCap);
  touchEnable = true;
}

void CoreGameManager::onNoSameColorWhenCapMoveEnd(Cap* oneCap, Cap* otherCap) {
  playSoundEffect("Audio/wrong");
  swapCapPos(oneCap, otherCap, false);
}

void CoreGameManager::playCapFlipSound() { playSoundEffect("Audio/flip_first"); }
