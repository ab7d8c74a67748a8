/*
 * Drives the alien through an idle and a tapped phase with three frame players, which fixedUpdate
 * steps side by side. Idle, start loops the body and lets a flicker's callback play the small
 * lightning; a tap stops the body, sets up a second flicker for the tap lightning and calls
 * flipAlienCap. That method works in a fixed order: it recolours the neighbours, marks flips on
 * the changed board, then queues the end of the lightning and the hand-over.
 */
#include "single/specials/SingleCap301.h"

#include "board/BoardRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCapRecolour.h"
#include "single/specials/SingleSpecialParts.h"

using namespace singlespecial;

ENGINE_REGISTER_COMPONENT(SingleCap301);
static SpecialTemplate<SingleCap301> alienTemplate("SingleCap301");

void SingleCap301::buildParts() {
  alienNormalImg_ = addPicture(this, "alienNormalImg", {76.f, 76.f}, "", true, 0);
  lighteningNormalImg30_ = addPicture(this, "lighteningNormalImg30", {80.f, 80.f}, "", true, 1);
  alienClickImg20_ = addPicture(this, "alienClickImg20", {76.f, 76.f}, "Images/Special/alienClick", false, 2);
  lighteningClick40_ = addPicture(this, "lighteningClick40", {96.f, 96.f}, "", false, 3);
  // The body frames are the cap's own sprites.
  sprites = Cap::sheetFor("Alien", 4);
  sprites_30 = Cap::sheetFor("Lightning", 7);
  sprites_40 = Cap::sheetFor("AlienTapLightning", 3);
  // The picture is active but fully transparent, so it stays unseen until something raises its
  // opacity.
  setOpacity(lighteningNormalImg30_, 0.f);
}

void SingleCap301::start() {
  startAnimation301();
  // The flicker's pause is a look only: the cosmetic stream draws it, once per alien.
  idlePause = BoardRandom::effects().range(0, 2) == 0 ? 1.5f : 1.0f;
  // The flicker repeats without end and keeps its callback, so the callback holds a handle and
  // does nothing once the alien is gone.
  engine::Handle<SingleCap301> self(this);
  flickerForever(
      lighteningNormalImg30_,
      [self] {
        if (self) self->startAnimation301_30();
      },
      0.4f, idlePause);
}

void SingleCap301::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  player301.step(dt, alienNormalImg_, sprites);
  player301_30.step(dt, lighteningNormalImg30_, sprites_30);
  player301_40.step(dt, lighteningClick40_, sprites_40);
}

void SingleCap301::selectClick() {
  if (!beginSpecialTap()) return;
  SingleGameManager* gm = SingleGameManager::current();
  stopAnimation301();
  showTapped();
  if (engine::SceneObject* above = gm->willRemovedLayer()) transform().setParent(&above->transform(), true);
  engine::Handle<SingleCap301> self(this);
  flickerForever(
      lighteningClick40_,
      [self] {
        if (self) self->startAnimation301_40();
      },
      0.3f, 0.25f);
  gm->playSoundEffect("Audio/alien");
  flipAlienCap(this);
}

void SingleCap301::flipAlienCap(SingleCap* touchCap) {
  if (!touchCap) return;
  SingleGameManager* gm = SingleGameManager::current();
  markFired(touchCap);
  for (int d = 0; d < 6; ++d) {
    SingleCap* old = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    // Type 200 is still replaced; from 201 up the neighbour keeps its place and look.
    if (!old || static_cast<int>(old->type) > 200) continue;
    // The new colours change the board: the logic stream draws them (the old colour may come again).
    const auto colour = static_cast<CapColor>(BoardRandom::logic().range(100, 107));
    // The returned cap is not kept, because the second loop looks the neighbours up again. A null
    // result needs no handling either: that neighbour was simply not replaced.
    singlerecolour::replaceNeighbour(touchCap, old, colour, singlerecolour::ColourEffect::AlienRandomColor);
  }
  // Looked up after the replacements, so that it names the cap standing to the north now and not
  // the one just taken off the board.
  SingleCap* nCap = gm->capByCap(touchCap, CapDirection::N);
  // This is a pass of its own because lines depend on the colours around a cap: marking inside the
  // first loop would compare new caps with neighbours still waiting for their new colour. North is
  // not visited itself but goes along as nCap, which is null when that cell is empty.
  for (int d = 0; d < 6; ++d) {
    if (d == static_cast<int>(CapDirection::N)) continue;
    SingleCap* n = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    if (n && static_cast<int>(n->type) < 200) gm->changeWillFlipStateByCap(n, touchCap, nCap);
  }
  // The cast gives null when touchCap is not an alien. The lightning step then returns early,
  // while the hand-over still runs through the separate touch handle.
  engine::Handle<SingleCap301> self(dynamic_cast<SingleCap301*>(touchCap));
  engine::Handle<SingleCap> touch(touchCap);
  // The two waits add up to the hand-over time: 1.05 s of lightning plus 0.5 s make 1.55 s.
  TransformExtend::runActions(&touchCap->transform(),
                              {wait(kLightningSeconds), call([self] {
                                 if (!self || !self->lighteningClick40_) return;
                                 // The flicker never ends by itself, so it is stopped before its
                                 // picture is hidden; otherwise it would go on working on a hidden
                                 // picture.
                                 TransformExtend::stopAllAction(&self->lighteningClick40_->transform());
                                 show(self->lighteningClick40_, false);
                               }),
                               wait(kHandOverWait), call([touch] { handOver(touch.get()); })});
}
