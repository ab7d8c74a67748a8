// The rocket: turns on its cell every 0.5 s and, when tapped, flies off along
// the direction it faces, removing the caps of that line one cell every 0.8/7 s;
// the board comes back 0.5 s after the line meets the edge.
#include <cmath>

#include "board/blockers/Blockers.h"
#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/caps/RocketWalk.h"
#include "board/caps/SpecialCaps.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/core/FixedStepTime.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"

using namespace specialcap;

void Cap302::buildOwnParts(engine::SceneObject* root) {
  rocketImg_ = addPartImage(root, "rocketImg", {76.f, 76.f}, "Images/Special/rocket", true);
  rocketBrokenImg_ = addPartImage(root, "rocketBrokenImg", {80.f, 80.f}, "", false);
  // The fire is a child of the rocket picture, so it follows the picture's turns and flight
  // without code of its own.
  engine::Image* fire = addPartImage(&rocketImg_->object(), "rocketFireFX", {30.f, 20.f}, "Images/Special/fire", false);
  fire->transform().setLocalPosition({-40.f, 0.f, 0.f});
  rocketFireFX_ = &fire->object();
  burstSprites = sheetFor("Burst", 4);
}

void Cap302::setDirection(int dir) { pointAt(dir, rocketImg_); }

void Cap302::start() { turning_.on = true; }

void Cap302::fixedUpdate() {
  Cap::fixedUpdate();
  // capDir + 1 is passed on unwrapped: from 5 this hands 6 to setDirection, so any return to 0
  // happens in pointAt.
  if (turning_.step(engine::Time::fixedDeltaTime())) setDirection(capDir + 1);
  player302.step(engine::Time::fixedDeltaTime(), rocketBrokenImg_, burstSprites);
}

void Cap302::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->startSpecialTap(true)) return;
  // Turning stops before the flight starts, which freezes capDir: the picture's target and the
  // walk over the cells both read it and have to agree.
  turning_.on = false;
  flipRocketCap(this);
  BoardServices::achieveByKey(17);
}

// Gives a point past the edge on the straight line through (x0, y0). Directions 1 and 4 keep x;
// the others change y by half the distance covered in x. From (320, 400), direction 2 runs 400 to
// the left and ends at (-80, 200).
engine::Vector2 Cap302::flightTarget(int dir, float x0, float y0) {
  switch (dir) {
    case 0: return {1440.f, y0 - 0.5f * (1440.f - x0)};
    case 1: return {x0, -80.f};
    case 2: return {-80.f, y0 - 0.5f * (x0 + 80.f)};
    case 3: return {-80.f, y0 + 0.5f * (x0 + 80.f)};
    case 4: return {x0, 800.f};
    default: return {1480.f, y0 + 0.5f * (1480.f - x0)};
  }
}

void Cap302::flipRocketCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  const engine::Vector3 p0 = touchCap->transform().localPosition();
  const engine::Vector2 target = flightTarget(capDir, p0.x, p0.y);
  if (rocketImg_) {
    engine::Transform* img = &rocketImg_->transform();
    if (gm->rocketCapsController) img->setParent(&gm->rocketCapsController->transform(), true);
    const engine::Vector3 delta{target.x - p0.x, target.y - p0.y, 0.f};
    // This comes to 700 units a second whatever the distance: a flight of 700 units takes 700 /
    // 1400 * 2 = 1 s.
    const float seconds = std::sqrt(delta.x * delta.x + delta.y * delta.y) / 1400.f * 2.f;
    engine::Handle<Cap302> self(this);
    TransformExtend::runActions(img, {std::make_shared<NSMoveBy>(delta, seconds), call([self] {
                                        if (!self || !self->rocketImg_) return;
                                        show(self->rocketImg_, false);
                                        // The picture was lent to the controller's layer for the
                                        // flight; here it returns to the cap, hidden and centred.
                                        self->rocketImg_->transform().setParent(&self->transform(), false);
                                        self->rocketImg_->transform().setLocalPosition({0.f, 0.f, 0.f});
                                      })});
  }
  gm->clearSpecifiedCapsDic();
  // The walk removes the caps, while the moving picture is only a look. They run side by side, and
  // neither waits for the other.
  startTask(updateRocketAnimation(touchCap));
  hideFaceAndShadow(touchCap);
  engine::Handle<Cap302> self(this);
  leaveCell([self] {
    if (self) self->player302.start(self->index100_107, self->delay107, false);
  });
  gm->playSoundEffect("Audio/rocket");
}

void Cap302::doFlip(Cap* currentAnimationCap) { CoreGameManager::current()->hitCap(currentAnimationCap); }

engine::Task Cap302::updateRocketAnimation(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  // A count-down blocker on the way loses one count a batch and flips only at none left.
  auto hit = [this, gm](Cap* next) {
    if (!next->isSpecialBlack() || gm->countDownOncePerBatch(next)) doFlip(next);
    gm->checkHackerCaps(next);
  };
  auto atEnd = [gm](Cap* rocket) {
    rocket->state = GameCharacterState::CapFlip;
    // Hacker caps are noted cap by cap during the walk and flipped together once the line has
    // ended.
    gm->flipHackerCaps();
  };
  auto giveBack = [gm](Cap* rocket) { gm->hideTouchCapAndRemoveFlipCaps(rocket); };
  // With three caps ahead, the walk needs a fourth period to find the line's end: about 4 * 0.114
  // = 0.46 s, then 0.5 s until the board is handed back.
  return walkRocketLine(gm, touchCap, static_cast<CapDirection>(capDir), kAdvancePeriod, hit, atEnd, giveBack);
}
