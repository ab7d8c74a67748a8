#pragma once
// The line search and the swap of two neighbouring pieces of the shared body
// (GameBody.h): they trade cells in the map at once, then roll to their new
// cells over 0.42 s; when neither stands in a line afterwards they trade back,
// and otherwise the lines flip 0.1 s after the roll.
#include <algorithm>

#include "board/core/GameBody.h"
#include "board/core/LineFinder.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace boardcore {

namespace swapsteps {
inline constexpr float kSwapSeconds = 0.42f;
inline constexpr float kAfterSwapSeconds = 0.1f;
inline const engine::Vector3 kShadowOffset{6.f, -6.f, 0.f};

inline void turnTo(engine::Transform* t, float degrees) { t->setLocalEulerAngles({0.f, 0.f, degrees}); }

// A turn takes no time: it is applied where the sequence stands, not as a step of its own.
inline std::shared_ptr<NSCallFunc> turnAction(engine::Transform* t, float degrees) {
  engine::Handle<engine::SceneObject> obj(&t->object());
  return std::make_shared<NSCallFunc>([obj, degrees] {
    if (engine::SceneObject* o = obj.get()) turnTo(&o->transform(), degrees);
  });
}

// Turns a piece toward its old cell, runs its actions and starts its roll, all at once.
template <class Rolling>
void startRoll(Rolling* piece, float angle, std::vector<NSFiniteTimeActionPtr> actions) {
  turnTo(&piece->transform(), angle);
  TransformExtend::runActions(&piece->transform(), std::move(actions));
  piece->startAnimation(GameCharacterState::CapFlip360);
}
}  // namespace swapsteps

template <class Manager, class Piece>
std::vector<Piece*> GameBody<Manager, Piece>::findhSameCapsByTargetCap(Piece* targetCap, const Cells& capsDic) {
  return findLines(targetCap, capsDic);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::estimateSameColor(std::vector<Piece*>& list, Piece* targetCap, CapPosition pos1,
                                                 CapPosition pos0, const Cells& capsDic) {
  pairTest(list, targetCap, pos1, pos0, capsDic);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::swapCapPos(Piece* oneCap, Piece* otherCap, bool checkSameCaps) {
  using namespace swapsteps;
  if (!oneCap || !otherCap) return;
  Manager& gm = derived();
  if (checkSameCaps && !gm.moveAllowed()) {
    currentSelectCap.reset();
    return;
  }
  touchEnable = false;
  currentSelectCap.reset();
  const engine::Vector3 ps = oneCap->transform().localPosition();
  const engine::Vector3 pt = otherCap->transform().localPosition();
  const CapPosition sourceCell = oneCap->pos;
  const CapPosition targetCell = otherCap->pos;
  changeCapPos(sourceCell, otherCap);
  changeCapPos(targetCell, oneCap);
  oneCap->refreshData();
  otherCap->refreshData();
  const float as = getAngleByDir(twoCapsDirection(oneCap, otherCap));
  const float at = getAngleByDir(twoCapsDirection(otherCap, oneCap));

  std::vector<Piece*> lines;
  if (checkSameCaps) {
    lines = findhSameCapsByTargetCap(oneCap, gm.saveData->capDic);
    for (Piece* c : findhSameCapsByTargetCap(otherCap, gm.saveData->capDic))
      if (std::find(lines.begin(), lines.end(), c) == lines.end()) lines.push_back(c);
  }
  const bool lined = checkSameCaps && !lines.empty();
  const bool refused = checkSameCaps && lines.empty();
  if (lined) {
    gm.swapMadeLines(lines, oneCap, otherCap);
    startFlipSetComboTimesAndMoveCount(true);
  }

  engine::Handle<Manager> self(&gm);
  engine::Handle<Piece> one(oneCap), other(otherCap);
  // Callbacks that fall on the same moment share one call, since each child of a
  // sequence takes a step of its own.
  std::vector<NSFiniteTimeActionPtr> source{std::make_shared<NSMoveTo>(pt, kSwapSeconds)};
  source.push_back(std::make_shared<NSCallFunc>([self, one, other, lined] {
    if (Piece* c = one.get()) turnTo(&c->transform(), 0.f);
    if (Manager* m = self.get(); m && lined) m->onSwapCapPosEnd(one.get(), other.get());
  }));
  if (lined) {
    std::vector<engine::Handle<Piece>> batch(lines.begin(), lines.end());
    source.push_back(std::make_shared<NSDelayTime>(kAfterSwapSeconds));
    source.push_back(std::make_shared<NSCallFunc>([self, batch] {
      Manager* m = self.get();
      if (!m) return;
      std::vector<Piece*> caps;
      for (auto& h : batch)
        if (Piece* c = h.get()) caps.push_back(c);
      m->flipWillRemovedCaps(caps);
    }));
  }
  const bool swapBack = !checkSameCaps;
  std::vector<NSFiniteTimeActionPtr> target{std::make_shared<NSMoveTo>(ps, kSwapSeconds)};
  target.push_back(std::make_shared<NSCallFunc>([self, one, other, swapBack] {
    Manager* m = self.get();
    if (m) m->playCapFlipSound();
    if (Piece* c = other.get()) turnTo(&c->transform(), 0.f);
    if (m && swapBack) m->onSwapCapPosEndAndEnableTouch(one.get(), other.get());
  }));
  if (refused) {
    target.push_back(std::make_shared<NSDelayTime>(kAfterSwapSeconds));
    target.push_back(std::make_shared<NSCallFunc>([self, one, other] {
      if (Manager* m = self.get()) m->onNoSameColorWhenCapMoveEnd(one.get(), other.get());
    }));
  }

  // The four start together; each piece is turned toward the cell it comes from.
  startRoll(oneCap, as, std::move(source));
  if (auto* s = oneCap->capShadow.get())
    startRoll(s, as, {std::make_shared<NSMoveTo>(pt + kShadowOffset, kSwapSeconds), turnAction(&s->transform(), 0.f)});
  startRoll(otherCap, at, std::move(target));
  if (auto* s = otherCap->capShadow.get())
    startRoll(s, at, {std::make_shared<NSMoveTo>(ps + kShadowOffset, kSwapSeconds), turnAction(&s->transform(), 0.f)});
  oneCap->stopChildStarAnimations();
  otherCap->stopChildStarAnimations();
  gm.playSoundEffect("Audio/swap");
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::onSwapCapPosEndAndEnableTouch(Piece* oneCap, Piece* otherCap) {
  derived().onSwapCapPosEnd(oneCap, otherCap);
  touchEnable = derived().touchAfterMove();
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::onNoSameColorWhenCapMoveEnd(Piece* oneCap, Piece* otherCap) {
  derived().playSoundEffect("Audio/wrong");
  swapCapPos(oneCap, otherCap, false);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::startFlipSetComboTimesAndMoveCount(bool isUseStep) {
  auto& data = *derived().saveData;
  data.comboTimes = 1;
  data.currentMoveCount += 1;
  if (isUseStep) data.currentSteps -= 1;
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::playCapFlipSound() {
  derived().playSoundEffect("Audio/flip_first");
}

}  // namespace boardcore
