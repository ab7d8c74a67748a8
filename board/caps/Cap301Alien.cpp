// The alien: when tapped it turns its six neighbours into plain caps of present
// colours under a flickering overlay, marks the lines they now make for the
// cascade, and hands the board back 1.55 s after the tap.
#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/caps/CapEffects.h"
#include "board/caps/SpecialCaps.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"

using namespace specialcap;

// Only the idle alien and its lightning take part before a tap; the two click pictures wait for
// selectClick. The lightning starts at opacity 0, so it stays unseen until the flicker set up in
// start() works on it.
void Cap301::buildOwnParts(engine::SceneObject* root) {
  alienNormalImg_ = addPartImage(root, "alienNormalImg", {76.f, 76.f}, "", true);
  lighteningNormalImg30_ = addPartImage(root, "lighteningNormalImg30", {80.f, 80.f}, "", true);
  alienClickImg20_ = addPartImage(root, "alienClickImg20", {76.f, 76.f}, "Images/Special/alienClick", false);
  lighteningClick40_ = addPartImage(root, "lighteningClick40", {96.f, 96.f}, "", false);
  alienSprites = sheetFor("Alien", 4);
  sprites_30 = sheetFor("Lightning", 7);
  sprites_40 = sheetFor("AlienTapLightning", 3);
  setOpacity(lighteningNormalImg30_, 0.f);
}

void Cap301::start() {
  startAnimation301();
  // The flicker's pause is a look only: the cosmetic stream draws it.
  const float pause = BoardRandom::effects().range(0, 2) == 0 ? 1.5f : 1.0f;
  // The flicker outlives this call and the cap may be destroyed meanwhile, so its callback holds a
  // handle and tests it rather than keeping a bare pointer.
  engine::Handle<Cap301> self(this);
  flickerForever(
      lighteningNormalImg30_,
      [self] {
        if (self) self->startAnimation301_30();
      },
      0.4f, pause);
}

// All three players are stepped on every fixed step; one that was not started, or was stopped,
// returns at once and leaves its picture alone.
void Cap301::fixedUpdate() {
  Cap::fixedUpdate();
  const float dt = engine::Time::fixedDeltaTime();
  player301.step(dt, alienNormalImg_, alienSprites);
  player301_30.step(dt, lighteningNormalImg30_, sprites_30);
  player301_40.step(dt, lighteningClick40_, sprites_40);
}

// Nothing may change before startSpecialTap accepts the tap. After that the idle players stop
// first, so they no longer change pictures while the tapped look is shown.
void Cap301::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->startSpecialTap(true)) return;
  stopAnimation301();
  stopAnimation301_30();
  showTapped();
  if (engine::SceneObject* above = gm->willRemovedLayer()) transform().setParent(&above->transform(), true);
  engine::Handle<Cap301> self(this);
  flickerForever(
      lighteningClick40_,
      [self] {
        if (self) self->startAnimation301_40();
      },
      0.3f, 0.25f);
  gm->clearSpecifiedCapsDic();
  flipAlienCap(this);
  BoardServices::achieveByKey(22);
}

// Works in two passes: the first converts the neighbours, the second marks lines. Marking must
// wait until the new colours are in place, or a line would be judged against caps about to be
// replaced.
void Cap301::flipAlienCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  for (int d = 0; d < 6; ++d) {
    Cap* old = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    // Left alone are directions without a cap and specials (type 300 and up). With no present
    // types there would be nothing to draw an index from.
    if (!old || static_cast<int>(old->type) >= 300 || gm->presentCapTypes.empty()) continue;
    // The new kinds change the board: the board's stream draws them.
    const CapType kind =
        gm->presentCapTypes[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(gm->presentCapTypes.size())))];
    Cap* next = gm->convertCapTo(old, kind);
    if (!next) continue;
    auto* overlay = openBoardTemplate<CapAlienRandomColor>("CapAlienRandomColor", gm->capsLayer());
    if (overlay) {
      overlay->transform().setLocalPosition(next->transform().localPosition());
      overlay->initRandom();
      overlay->startAnimation();
    }
    engine::Handle<Cap> oldH(old), nextH(next);
    engine::Handle<CapAlienRandomColor> overlayH(overlay);
    // The swap waits for the overlay to finish: 7 frames of 0.15 s make 1.05 s. Until then the old
    // cap object still exists beside its successor, and each handle is tested because any of the
    // three may be gone by then.
    at(touchCap, 1.05f, [oldH, nextH, overlayH] {
      if (Cap* o = oldH.get()) engine::SceneObject::destroy(&o->object());
      if (Cap* n = nextH.get()) n->setupBonus();
      if (CapAlienRandomColor* a = overlayH.get()) {
        a->object().setActive(false);
        engine::SceneObject::destroy(&a->object());
      }
    });
    gm->checkCurrentTargetDic(old);
  }
  // Looked up again after the conversions, so this is the new cap in direction N, not the one it
  // replaced.
  Cap* nCap = gm->capByCap(touchCap, CapDirection::N);
  for (int d = 0; d < 6; ++d) {
    if (d == static_cast<int>(CapDirection::N)) continue;
    Cap* n = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    if (n && isColorCapType(n->type)) gm->changeWillFlipStateByCap(n, touchCap, nCap);
  }
  gm->playSoundEffect("Audio/alien");
  engine::Handle<Cap301> self(this);
  engine::Handle<Cap> touch(touchCap);
  at(touchCap, 1.05f, [self] {
    if (!self || !self->lighteningClick40_) return;
    // flickerForever has no end of its own, so its actions must be stopped before the lightning is
    // hidden.
    TransformExtend::stopAllAction(&self->lighteningClick40_->transform());
    show(self->lighteningClick40_, false);
  });
  // Half a second after the swap at 1.05 s.
  at(touchCap, 1.55f, [touch] {
    if (Cap* c = touch.get()) CoreGameManager::current()->hideTouchCapAndRemoveFlipCaps(c);
  });
}
