// The gun: turns on its cell every 0.5 s and, when tapped, shoots the one
// neighbour it faces; the board comes back 1.0 s after the tap.
#include "board/blockers/Blockers.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/caps/SpecialCaps.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"

using namespace specialcap;

void Cap300::buildOwnParts(engine::SceneObject* root) {
  gunImg_ = addPartImage(root, "gunImg", {76.f, 76.f}, "Images/Special/gun", true);
  // A child of the gun's image, so it turns along with it. It starts hidden and is shown only for
  // the shot.
  laserImg_ = addPartImage(&gunImg_->object(), "laserImg", {90.f, 16.f}, "Images/Special/laser", false);
  laserImg_->transform().setLocalPosition({50.f, 0.f, 0.f});
  lighteningImg_ = addPartImage(root, "lighteningImg", {80.f, 80.f}, "", false);
  lighteningSprites = sheetFor("Lightning", 7);
}

void Cap300::setDirection(int dir) { pointAt(dir, gunImg_); }

void Cap300::start() {
  // The start direction decides what a tap shoots: it comes from the board's stream.
  const int d = BoardRandom::range(0, 6);
  // 0 leaves the gun as it was built.
  if (d != 0) setDirection(d);
  turning_.on = true;
}

void Cap300::fixedUpdate() {
  Cap::fixedUpdate();
  if (turning_.step(engine::Time::fixedDeltaTime())) setDirection(capDir + 1);
  player300.step(engine::Time::fixedDeltaTime(), lighteningImg_, lighteningSprites);
}

void Cap300::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  // On a refusal nothing has been touched yet, and the gun goes on turning.
  if (!gm->startSpecialTap(true)) return;
  // Stopped before the shot, so capDir keeps the direction the player saw when tapping.
  turning_.on = false;
  gm->clearSpecifiedCapsDic();
  flipGunCap(this);
  BoardServices::achieveByKey(21);
}

void Cap300::flipGunCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  // There may be no neighbour on that side. The laser and the sound still play, and the timers
  // below still run, so the tap ends in the same way.
  Cap* target = gm->capByCap(touchCap, static_cast<CapDirection>(capDir));
  show(laserImg_, true);
  // Types from 300 up are left alone by the shot.
  if (target && static_cast<int>(target->type) < 300) {
    bool hit = true;
    if (auto* blocker = dynamic_cast<Cap205*>(target)) {
      // The count is lowered first, so isCanFlip answers for the state after this shot. A blocker
      // that cannot flip yet gets only the lightning.
      blocker->removeCount();
      hit = blocker->isCanFlip();
    }
    if (hit)
      doFlip(target);
    else
      playlightening(target);
    gm->checkHackerCaps(target);
  }
  gm->playSoundEffect("Audio/shoot");
  // The timers run later, when either cap may be gone; the handles let them notice that and do
  // nothing.
  engine::Handle<Cap> self(touchCap);
  engine::Handle<Cap300> gun(this);
  at(touchCap, 0.5f, [gun] {
    if (!gun) return;
    show(gun->laserImg_, false);
    CoreGameManager::current()->flipHackerCaps();
  });
  // Half a second after the target's flip starts in doFlip, so the flip has that long to play
  // before the flipped caps are removed.
  at(touchCap, 1.0f, [self] {
    if (Cap* c = self.get()) CoreGameManager::current()->hideTouchCapAndRemoveFlipCaps(c);
  });
}

// The state changes at once while the flip itself waits 0.5 s, so the target is already marked
// when the later steps run.
void Cap300::doFlip(Cap* nextCap) {
  nextCap->state = GameCharacterState::CapFlip;
  playlightening(nextCap);
  engine::Handle<Cap> target(nextCap);
  at(this, 0.5f, [target] {
    if (Cap* c = target.get()) c->playFlipActionWithSoundAndDisplayBonus(true);
  });
}

void Cap300::playlightening(Cap* nextCap) {
  if (!lighteningImg_) return;
  // The image hangs under the gun, so it is moved by the difference of the two positions: a
  // neighbour at x = 90 and a gun at x = 40 put it at 50.
  const engine::Vector3 offset = nextCap->transform().localPosition() - transform().localPosition();
  lighteningImg_->transform().setLocalPosition(offset);
  show(lighteningImg_, true);
  player300.start(indexCap_lightening, delayCap_lightening, false);
  engine::Handle<engine::Image> img = lighteningImg_;
  at(this, 0.5f, [img] { show(img, false); });
}
