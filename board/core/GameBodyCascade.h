/*
 * Carries a matched batch from its flips to a settled board or to the next batch. updateFlipCap
 * flips the tagged groups and passes on to the manager's removeSameCaps; flyOff, dropInAbove and
 * fallIntoGaps are the steps for taking pieces out and closing the columns. New pieces have to be
 * in the map before fallIntoGaps, which moves just what it finds there, and removed ones have to
 * be out of it. The fall ends in onCapsFallEnd, whose test either raises comboTimes and flips
 * again or resets the board for the next move.
 */
#pragma once
// The cascade of the shared body (GameBody.h): the batch's flips group by group,
// a removed piece's flight off the board, the new pieces above the columns, the
// fall into the gaps, and after the fall the test that starts the next batch or
// settles the board. What a batch is and what its removal counts are each game's.
#include <algorithm>

#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/caps/CapEffects.h"
#include "board/core/CascadeLoop.h"
#include "board/core/ComboSounds.h"
#include "board/core/FallPlanner.h"
#include "board/core/FlyOff.h"
#include "board/core/GameBody.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace boardcore {

template <class Manager, class Piece>
engine::Task GameBody<Manager, Piece>::updateFlipCap(float duration) {
  return flipGroups<Piece>(
      derived().tagGroups().values(), duration, [this](float s, bool exceed) { return waitFixedSeconds(s, exceed); },
      [](Piece* c) {
        c->state = GameCharacterState::CapFlip;
        c->playFlipActionWithSoundAndDisplayBonus(true);
      },
      [this] { clearAllCategoryArr(); }, [this] { removeSameCapsAndAddNewCaps(); });
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::clearAllCategoryArr() {
  derived().tagGroups().clear();
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::removeSameCapsAndAddNewCaps() {
  std::vector<Piece*> batch;
  // The batch is copied to plain pointers first, leaving out pieces already gone, so the manager
  // may change its own list during the removal. The `true` asks for new pieces.
  for (auto& h : derived().removalBatch())
    if (Piece* c = h.get()) batch.push_back(c);
  derived().removeSameCaps(std::move(batch), true);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::removeNodeAfterAnimation(Piece* cap) {
  if (!cap) return;
  // The shadow goes first because it is reached through the cap. It may hang on the removal layer
  // as a child of its own, so destroying the cap would not take it along.
  if (auto* s = cap->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
  engine::SceneObject::destroyImmediate(&cap->object());
}

template <class Manager, class Piece>
std::shared_ptr<NSBezierTo> GameBody<Manager, Piece>::moveWithParabola(Piece* cap, engine::Vector2 startPoint,
                                                                       engine::Vector2 endPoint, float deltaTime) {
  (void)cap;
  // The height is drawn from BoardRandom::effects() and not from a stream passed in. flyOff's
  // draws keep their single order only if its `fx` is that same stream.
  return flyOffCurve(BoardRandom::effects(), startPoint, endPoint, deltaTime, kPadRadioWidth, kPadRadioHeight);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::bubbleParticle(Piece* willRemovedCap) {
  if (!willRemovedCap || !willRemovedLayer()) return;
  if (Bubble* b = openBoardTemplate<Bubble>("Bubble", willRemovedLayer()))
    b->transform().setLocalPosition(willRemovedCap->transform().localPosition());
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::flyOff(Piece* w, engine::Random& fx, engine::Transform* flyLayer) {
  const engine::Vector3 p = w->transform().localPosition();
  const FlyOffPlan plan = drawFlyOff(fx);
  const engine::Vector2 end = plan.end({p.x, p.y}, kPadRadioWidth);
  // The callback runs when the flight ends, by which time the manager or the piece may be gone.
  // Handles let it find that out, and removeNodeAfterAnimation accepts null.
  engine::Handle<Manager> self(&derived());
  engine::Handle<Piece> gone(w);
  std::vector<NSFiniteTimeActionPtr> flight;
  if (auto path = moveWithParabola(w, {p.x, p.y}, end, plan.duration())) flight.push_back(path);
  flight.push_back(std::make_shared<NSCallFunc>([self, gone] {
    if (Manager* gm = self.get()) gm->removeNodeAfterAnimation(gone.get());
  }));
  if (Manager::leavesWithBubble(w)) {
    bubbleParticle(w);
    if (w->bonusType == CapBonusType::Letter)
      derived().startLetterFlyAnimation(w);
    else if (w->bonusType != CapBonusType::None)
      w->removeChildBonus();
  }
  auto* shadow = w->capShadow.get();
  if (flyLayer) {
    w->transform().setParent(flyLayer, false);
    if (shadow) shadow->transform().setParent(flyLayer, false);
  }
  // The spin is drawn last, after the plan and the curve; moving this draw would change the
  // flights that a given stream yields.
  const float turn = drawSpin(fx);
  TransformExtend::runActions(&w->transform(), std::move(flight));
  // The spin runs beside the flight, not inside its sequence, and takes 1 s while the flight takes
  // 0.7 to 1.1 s. A shorter flight destroys the piece before its turn is complete. The shadow gets
  // the same `turn` to stay aligned.
  TransformExtend::runAction(&w->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
  w->startAnimation(GameCharacterState::CapFallOff);
  if (shadow) {
    TransformExtend::runAction(&shadow->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
    shadow->startAnimation(GameCharacterState::CapFallOff);
  }
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::dropInAbove(Piece* fresh, CapPosition removedCell, std::vector<int>& columnCount) {
  // columnCount needs kMaxX + 1 entries, starting at 0 for each batch; the clamp keeps the index
  // within them.
  const size_t column = static_cast<size_t>(std::clamp(removedCell.x, 0, kMaxX));
  // With two cells removed in column 2, the new pieces enter at rows kMaxY + 1 and kMaxY + 3. Both
  // removed cells lie below them, so each falls four rows, to kMaxY - 3 and kMaxY - 1.
  const CapPosition above = refillCell(removedCell.x, columnCount[column], kMaxY);
  ++columnCount[column];
  fresh->setCapPosition(above);
  fresh->transform().setLocalPosition(glPositionByCapPosition(above));
  if (auto* s = fresh->capShadow.get()) s->follow();
  // Entered last, so that cellTaken meets a piece whose cell and screen position are already set.
  addSafeDic(above, fresh);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::fallIntoGaps(const std::vector<CapPosition>& removedCells) {
  animationCaps.clear();
  displayCaps.clear();
  // The fall works on a copy of the handles, because changeCapPos adds and removes keys, which
  // must not happen during a walk of the map.
  derived().saveData->capDic.forEach([this](const std::string&, const engine::Handle<Piece>& h) {
    if (h) displayCaps.push_back(h);
  });
  int longest = 0;
  for (auto& h : displayCaps) {
    Piece* p = h.get();
    if (!p) continue;
    const int f = fallCells(removedCells, p->pos);
    if (f < 1) continue;
    // The visiting order does not matter. If row 0 is removed and the piece at row 4 comes before
    // the one at row 2, it takes over key row 2; the lower piece is still in displayCaps, and
    // leaveCell spares the key because it now holds another piece.
    changeCapPos(fallTarget(p->pos, f), p);
    p->refreshData();
    if (!holds(animationCaps, p)) animationCaps.emplace_back(p);
    const engine::Vector3 from = p->transform().localPosition();
    // Time grows with distance, so all pieces fall at one speed: with a capSize of 80 and 0.1 s
    // per cell, two cells are 160 units in 0.2 s.
    TransformExtend::runAction(
        &p->transform(), std::make_shared<NSMoveTo>(engine::Vector3{from.x, from.y - fallDistance(f, capSize), from.z},
                                                    kTimeCapFallingPerCapDuration * static_cast<float>(f)));
    longest = std::max(longest, f);
  }
  displayCaps.clear();
  std::vector<Piece*> fell;
  for (auto& h : animationCaps)
    if (Piece* c = h.get()) fell.push_back(c);
  // The test waits for the longest fall. When nothing fell it still runs, with an empty list and
  // no delay, so the cascade can end.
  onCapsFallEnd(std::move(fell), kTimeCapFallingPerCapDuration * static_cast<float>(longest));
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::onCapsFallEnd(std::vector<Piece*> animationFinishedCaps, float afterDelay) {
  // In a memory round no lines are looked for after a fall, and the combo count and touch stay as
  // they are.
  if (derived().isMemoryRound()) {
    derived().displayGameProgress();
    return;
  }
  derived().startTask(onCapsFallEndIE(std::move(animationFinishedCaps), afterDelay));
}

template <class Manager, class Piece>
engine::Task GameBody<Manager, Piece>::onCapsFallEndIE(std::vector<Piece*> animationFinishedCaps, float afterDelay) {
  return testAfterFall<Piece>(
      std::move(animationFinishedCaps), afterDelay,
      [this](float s, bool exceed) { return waitFixedSeconds(s, exceed); },
      [this](Piece* c) { return findhSameCapsByTargetCap(c, derived().saveData->capDic); },
      [this] { return capsByState(GameCharacterState::CapWillFlip); },
      [this] {
        // These values together are what beatMovesCount tests, so the moves count starts on a
        // later beat. If touchAfterMove() is false, touch stays off and no count is asked for.
        derived().saveData->comboTimes = 0;
        touchEnable = derived().touchAfterMove();
        isSpecialMatching = false;
        needCountMovesLeft = derived().touchAfterMove();
        derived().displayGameProgress();
      },
      [this] { derived().saveData->comboTimes += 1; },
      [this](const std::vector<Piece*>& batch) { derived().flipWillRemovedCaps(batch); });
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::changeWillFlipStateByCap(Piece* aCap, Piece* touchCap) {
  // The search reads the live map, so the pieces must already stand in their new cells when this
  // is called.
  markWillFlip(aCap, touchCap, [this](Piece* c) { return findhSameCapsByTargetCap(c, derived().saveData->capDic); });
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::changeWillFlipStateByCap(Piece* aCap, Piece* touchCap, Piece* nCap) {
  markWillFlipWithout(aCap, touchCap, nCap,
                      [this](Piece* c) { return findhSameCapsByTargetCap(c, derived().saveData->capDic); });
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::playCombosSound() {
  // Outside a memory round a count of 0 is silent, while a memory round has a sound for it. Counts
  // above 6 repeat the sixth sound, so 8 plays "Audio/combo6".
  const std::string sound = comboSound(derived().saveData->comboTimes, derived().isMemoryRound());
  if (!sound.empty()) derived().playSoundEffect(sound);
}

}  // namespace boardcore
