/*
 * Drives the idle animations in three ways. Alien, atom and bomb start a CapFramePlayer with a
 * list of frame indexes and a delay, then step it on every fixed update. Gun and rocket share a
 * timer that advances a direction from 0 to 5. Paint, highlight and star hand one endless action
 * to their transform in start and need no update. The random variations are drawn from the effects
 * stream, once per component at its start.
 */
#include "board/help/HelpCaps.h"

#include "app/GameManager.h"
#include "board/BoardRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"

using namespace specialcap;

ENGINE_REGISTER_COMPONENT(HelpCapAlien);
ENGINE_REGISTER_COMPONENT(HelpCapAtomic);
ENGINE_REGISTER_COMPONENT(HelpCapBomb);
ENGINE_REGISTER_COMPONENT(HelpCapGun);
ENGINE_REGISTER_COMPONENT(HelpCapRocket);
ENGINE_REGISTER_COMPONENT(HelpCapPaint);
ENGINE_REGISTER_COMPONENT(HelpCapHighlight);
ENGINE_REGISTER_COMPONENT(HelpCapStar);

// ---------------------------------------------------------------- alien

HelpCapAlien::HelpCapAlien() : index301{0, 1, 2, 3}, delay301(0.2f), index301_30{0, 1, 2, 3}, delay301_30(0.1f) {}

// Runs two animations side by side: the body's player is started once, while the lightning's
// player is started afresh by a repeating action that also shows and hides its image.
void HelpCapAlien::start() {
  player301.start(index301, delay301, true);
  // The upper bound is exclusive, so the draw is 0 or 1. The pause is chosen once and kept for
  // every repeat, giving a cycle of 1.9 s or 1.4 s with the 0.4 s flash.
  const float pause = BoardRandom::effects().range(0, 2) == 0 ? 1.5f : 1.0f;
  engine::Handle<HelpCapAlien> self(this);
  auto once = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{call([self] {
                                           if (!self) return;
                                           // The action belongs to the image's transform, not to
                                           // this component, hence the handle check before each
                                           // use. The 0.4 s wait below matches four frames of 0.1
                                           // s.
                                           setOpacity(self->lighteningNormalImg30_, 1.f);
                                           self->player301_30.start(self->index301_30, self->delay301_30, false);
                                         }),
                                         wait(0.4f), call([self] {
                                           if (self) setOpacity(self->lighteningNormalImg30_, 0.f);
                                         }),
                                         wait(pause)});
  if (lighteningNormalImg30_)
    TransformExtend::runAction(&lighteningNormalImg30_->transform(), std::make_shared<NSRepeatForever>(once));
}

void HelpCapAlien::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  player301.step(dt, alienNormalImg_, sprites);
  player301_30.step(dt, lighteningNormalImg30_, sprites_30);
}

// ---------------------------------------------------------------- atomic and bomb

HelpCapAtomic::HelpCapAtomic() : index303{0, 1, 2, 3, 4, 5}, delay303(0.1f) {}
void HelpCapAtomic::start() { player303.start(index303, delay303, true); }
void HelpCapAtomic::fixedUpdate() { player303.step(engine::Time::fixedDeltaTime(), atomicImg_, sprites); }

HelpCapBomb::HelpCapBomb() : index305{0, 1, 2, 3, 4, 5}, delay305(0.06f) {}
// Six frames of 0.06 s make a spark cycle of 0.36 s; the atom's six frames of 0.1 s take 0.6 s.
void HelpCapBomb::start() { player305.start(index305, delay305, true); }
void HelpCapBomb::fixedUpdate() { player305.step(engine::Time::fixedDeltaTime(), sparkImg_, sprites); }

// ---------------------------------------------------------------- gun and rocket

void HelpCapGun::start() {
  // Draws one of six directions, 0 to 5. A 0 leaves the picture as it was built; a 2 turns it to
  // -120 degrees.
  const int d = BoardRandom::effects().range(0, 6);
  if (d != 0) {
    capDir = d;
    transform().setLocalEulerAngles({0.f, 0.f, -60.f * static_cast<float>(capDir)});
  }
  turning_.on = true;
}

void HelpCapGun::fixedUpdate() {
  if (!turning_.step(engine::Time::fixedDeltaTime())) return;
  // The direction wraps from 5 to 0. The angle is set from capDir each time rather than added to
  // the current one, so no rounding error builds up.
  capDir = (capDir + 1) % 6;
  transform().setLocalEulerAngles({0.f, 0.f, -60.f * static_cast<float>(capDir)});
}

// Replaces the gun's start to leave out the random direction: the rocket begins at capDir 0 and
// inherits the stepwise turn.
void HelpCapRocket::start() { turning_.on = true; }

// ---------------------------------------------------------------- paint, highlight, star

void HelpCapPaint::start() {
  if (!paintImg_) return;
  paintImg_->setColor(GameManager::rgbColorByCapColor(100));
  // Each repeat adds -60 degrees in 0.2 s, so a full turn takes 1.2 s without a visible stop.
  TransformExtend::runAction(&paintImg_->transform(),
                             std::make_shared<NSRepeatForever>(std::make_shared<NSRotateBy>(-60.f, 0.2f)));
}

// One cycle lasts 0.8 + 0.7 + 0.8 + 0.2 = 2.5 s. The glow never fades below 0.58 once the first
// fade is done.
void HelpCapHighlight::start() {
  auto pulse = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSFadeTo>(1.f, 0.8f), wait(0.7f), std::make_shared<NSFadeTo>(0.58f, 0.8f), wait(0.2f)});
  TransformExtend::runAction(&transform(), std::make_shared<NSRepeatForever>(pulse));
}

// Fade, pulse and turn run together and each last 2 s, so they end at the same moment. The star
// then stays invisible for the drawn 2 to 4 s, which makes a cycle of 4 to 6 s.
void HelpCapStar::start() {
  const float period = BoardRandom::effects().range(2.f, 4.f);
  auto fade = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSFadeTo>(1.f, 0.5f), wait(1.f), std::make_shared<NSFadeTo>(0.f, 0.5f)});
  auto pulse = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSScaleTo>(1.2f, 1.f),
                                                                               std::make_shared<NSScaleTo>(0.8f, 1.f)});
  auto turn = std::make_shared<NSRotateBy>(360.f, 2.f);
  auto once = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSSpawn>(std::vector<NSFiniteTimeActionPtr>{fade, pulse, turn}), wait(period)});
  TransformExtend::runAction(&transform(), std::make_shared<NSRepeatForever>(once));
}
