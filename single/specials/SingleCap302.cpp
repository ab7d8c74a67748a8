/*
 * Turns the rocket while idle and splits a tap into two tracks that do not wait for each other.
 * One action flies the picture, taken off the cap, to a target point, while a task walks the cells
 * of the line and flips the caps on it. Both tracks read capDir, so selectClick stops the turning
 * before it starts them. The hand-over belongs to the walk, not to the flight.
 */
#include "single/specials/SingleCap302.h"

#include <cmath>

#include "board/BoardServices.h"
#include "board/caps/RocketWalk.h"
#include "board/caps/SpecialCaps.h"
#include "board/core/FixedStepTime.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"
#include "single/specials/SingleSpecialParts.h"

using namespace singlespecial;

ENGINE_REGISTER_COMPONENT(SingleCap302);
static SpecialTemplate<SingleCap302> rocketTemplate("SingleCap302");

void SingleCap302::buildParts() {
  rocketImg_ = addPicture(this, "rocketImg", {76.f, 76.f}, "Images/Special/rocket", true, 0);
  rocketBrokenImg_ = addPicture(this, "rocketBrokenImg", {80.f, 80.f}, "", false, 1);
  engine::Image* fire =
      Cap::addPartImage(&rocketImg_->object(), "rocketFireFX", {30.f, 20.f}, "Images/Special/fire", false);
  // As a part of the rocket picture the flame turns and flies with it. At x = -40 its centre lies
  // just beyond the left edge of the 76 wide picture, which is at -38.
  fire->transform().setLocalPosition({-40.f, 0.f, 0.f});
  rocketFireFX_ = &fire->object();
  burstSprites = Cap::sheetFor("Burst", 4);
}

void SingleCap302::setDirection(int dir) { pointAt(dir, rocketImg_); }

// Unlike the gun, the rocket draws no start direction: capDir keeps the value it has until the
// first turn.
void SingleCap302::start() { turning_.on = true; }

void SingleCap302::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (turning_.step(dt)) setDirection(capDir + 1);
  player302.step(dt, rocketBrokenImg_, burstSprites);
}

void SingleCap302::startAnimation() {
  player302.startOnce(getGameCharacterStateArray(GameCharacterState::CapBlast),
                      getGameCharacterStateDelayTime(GameCharacterState::CapBlast));
}

engine::Vector2 SingleCap302::flightTarget(int dir, float x0, float y0) { return Cap302::flightTarget(dir, x0, y0); }

// A wider screen gives a quicker walk: 800 pixels give 0.2 s per cell, 1600 give 0.1 s. A width of
// zero or less counts as 1, which avoids a division by zero.
float SingleCap302::stepTime(int width) { return 2.f * 80.f / static_cast<float>(width > 0 ? width : 1); }

void SingleCap302::selectClick() {
  if (!beginSpecialTap()) return;
  turning_.on = false;
  flipRocketCap(this);
  // Reached only by an accepted tap, so a refused one adds nothing to the achievement.
  BoardServices::achieveByKey(17);
}

void SingleCap302::flipRocketCap(SingleCap* touchCap) {
  SingleGameManager* gm = SingleGameManager::current();
  const engine::Vector3 p0 = touchCap->transform().localPosition();
  const engine::Vector2 target = flightTarget(capDir, p0.x, p0.y);
  if (rocketImg_) {
    engine::Transform* img = &rocketImg_->transform();
    if (gm->rocketCapsController) img->setParent(&gm->rocketCapsController->transform(), true);
    // Read after the change of parent, because the move action works on the picture's local
    // position. Read earlier, it would be the offset within the cap and give a wrong distance.
    const engine::Vector3 from = img->localPosition();
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    // The speed is a constant 700 units per second, so the time grows with the distance: 1400
    // units take 2 s.
    const float seconds = std::sqrt(dx * dx + dy * dy) / 1400.f * 2.f;
    engine::Handle<SingleCap302> self(this);
    engine::Handle<engine::Image> picture = rocketImg_;
    TransformExtend::runActions(
        img, {std::make_shared<NSMoveTo>(engine::Vector3{target.x, target.y, from.z}, seconds), call([self, picture] {
                engine::Image* p = picture.get();
                if (!p) return;
                show(picture, false);
                // A rocket removed before its picture arrived takes it along.
                if (!self) {
                  engine::SceneObject::destroy(&p->object());
                  return;
                }
                // The hidden picture returns to the cap and to its centre, so it belongs to the
                // cap again and goes when the cap goes.
                p->transform().setParent(&self->transform(), false);
                p->transform().setLocalPosition({0.f, 0.f, 0.f});
              })});
  }
  startTask(updateRocketAnimation(touchCap));
  hideFaceAndShadow(touchCap);
  engine::Handle<SingleCap302> self(this);
  leaveCell([self] {
    if (self) self->startAnimation();
  });
  gm->playSoundEffect("Audio/rocket");
}

// This is a plain function that returns the walk's task: markFired has already run when startTask
// receives it, before the first cell is walked.
engine::Task SingleCap302::updateRocketAnimation(SingleCap* touchCap) {
  markFired(touchCap);
  auto hit = [](SingleCap* next) {
    next->state = GameCharacterState::CapFlip;
    next->playFlipActionWithSoundAndDisplayBonus(true);
  };
  // The walk takes a callback for the end of the line, and the rocket has nothing to do there.
  auto atEnd = [](SingleCap*) {};
  // The walk calls this with the rocket when it is over; no other step of the tap hands the rocket
  // over.
  auto giveBack = [](SingleCap* rocket) { SingleSpecialCap::handOver(rocket); };
  return specialcap::walkRocketLine(SingleGameManager::current(), touchCap, static_cast<CapDirection>(capDir),
                                    stepTime(engine::Device::screenWidth()), hit, atEnd, giveBack);
}
