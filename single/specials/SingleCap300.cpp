/*
 * Runs the gun from its idle turning to its single shot. Until the tap, fixedUpdate moves the
 * barrel on one direction at a time through setDirection; selectClick freezes it, so the capDir
 * left by the last turn picks the neighbour that flipGunCap shoots. The shot is spread over timed
 * actions that hold handles instead of raw pointers, since a cap or picture may be gone before its
 * delay has run out.
 */
#include "single/specials/SingleCap300.h"

#include "board/BoardRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleSpecialParts.h"

using namespace singlespecial;

ENGINE_REGISTER_COMPONENT(SingleCap300);
static SpecialTemplate<SingleCap300> gunTemplate("SingleCap300");

void SingleCap300::buildParts() {
  gunImg_ = addPicture(this, "gunImg", {76.f, 76.f}, "Images/Special/gun", true, 0);
  // Along the unrotated barrel (SE), from the gun's centre to the neighbour's, (80, -40) away.
  laserImg_ = Cap::addPartImage(&gunImg_->object(), "laserImg", {90.f, 16.f}, "Images/Special/laser", false);
  laserImg_->transform().setLocalPosition({40.f, -20.f, 0.f});
  // atan(40 / 80) is 26.565 degrees, the slope of the (80, -40) line. That line is about 89.4
  // long, which the 90 wide laser covers when centred halfway at (40, -20).
  laserImg_->transform().setLocalEulerAngles({0.f, 0.f, -26.565f});
  lighteningImg_ = addPicture(this, "lighteningImg", {80.f, 80.f}, "", false, 1);
  lighteningSprites = Cap::sheetFor("Lightning", 7);
}

void SingleCap300::setDirection(int dir) { pointAt(dir, gunImg_); }

void SingleCap300::start() {
  // The start direction decides what a tap shoots: it comes from the logic stream.
  setDirection(BoardRandom::range(0, 6));
  turning_.on = true;
}

void SingleCap300::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (turning_.step(dt)) setDirection(capDir + 1);
  player300.step(dt, lighteningImg_, lighteningSprites);
}

void SingleCap300::startAnimation() { player300.startOnce(indexCap_lightening, delayCap_lightening); }

void SingleCap300::selectClick() {
  if (!beginSpecialTap()) return;
  // The laser is a part of the barrel picture, so a barrel still turning would swing it off the
  // target during the shot.
  turning_.on = false;
  // Drawn after the other caps, so that the laser and the lightning lie over its target.
  transform().setAsLastSibling();
  SingleGameManager::current()->playSoundEffect("Audio/shoot");
  flipGunCap(this);
}

void SingleCap300::flipGunCap(SingleCap* touchCap) {
  SingleGameManager* gm = SingleGameManager::current();
  markFired(touchCap);
  SingleCap* target = gm->capByCap(touchCap, static_cast<CapDirection>(capDir));
  show(laserImg_, true);
  // With no target, or one of type 300 and up, the laser still shows and the hand-over below still
  // runs; only the lightning and the flip are left out.
  if (target && static_cast<int>(target->type) < 300) {
    // Set half a second before the flip plays, so code reading the state in between already finds
    // the target flipping.
    target->state = GameCharacterState::CapFlip;
    if (lighteningImg_) {
      show(lighteningImg_, true);
      // The lightning belongs to the gun, so the target's world position is converted into the
      // gun's own space.
      lighteningImg_->transform().setLocalPosition(transform().inverseTransformPoint(target->transform().position()));
      startAnimation();
      engine::Handle<engine::Image> img = lighteningImg_;
      at(this, 0.5f, [img] { show(img, false); });
    }
    engine::Handle<SingleCap> hit(target);
    at(this, 0.5f, [hit] {
      if (SingleCap* c = hit.get()) c->playFlipActionWithSoundAndDisplayBonus(true);
    });
  }
  engine::Handle<engine::Image> laser = laserImg_;
  engine::Handle<SingleCap> self(touchCap);
  TransformExtend::runActions(&transform(), {wait(0.5f), call([laser] { show(laser, false); }), wait(0.5f),
                                             call([self] { handOver(self.get()); })});
}
