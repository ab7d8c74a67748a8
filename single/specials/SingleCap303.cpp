/*
 * Loops the atom until a tap, then hits the neighbours on one shared timetable. For each neighbour
 * it accepts, flipAtomicCap opens a flying ball and, separately, schedules the flip for the moment
 * the ball arrives. A sequence on the cap itself then hides the atom and hands over. The flips do
 * not depend on the balls: if a ball cannot be opened, only its picture is lost.
 */
#include "single/specials/SingleCap303.h"

#include "board/BoardTemplates.h"
#include "board/caps/CapEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleSpecialParts.h"

using namespace singlespecial;

ENGINE_REGISTER_COMPONENT(SingleCap303);
static SpecialTemplate<SingleCap303> atomicTemplate("SingleCap303");

void SingleCap303::buildParts() {
  atomicImg_ = addPicture(this, "atomicImg", {76.f, 76.f}, "", true, 0);
  atomicSprites = Cap::sheetFor("Atomic", 6);
}

void SingleCap303::start() { startAnimation(); }

void SingleCap303::startAnimation() { player303.startLoop(index303, delay303); }

void SingleCap303::fixedUpdate() { player303.step(engine::Time::fixedDeltaTime(), atomicImg_, atomicSprites); }

void SingleCap303::selectClick() {
  if (!beginSpecialTap()) return;
  stopAnimation303();
  flipAtomicCap(this);
}

void SingleCap303::flipAtomicCap(SingleCap* touchCap) {
  SingleGameManager* gm = SingleGameManager::current();
  markFired(touchCap);
  for (int d = 0; d < 6; ++d) {
    SingleCap* n = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    // Type 200 is hit as well; an empty cell or a type from 201 up gets neither a ball nor a flip.
    if (!n || static_cast<int>(n->type) > 200) continue;
    if (auto* ball = openBoardTemplate<CapAtomicBall>("CapAtomicBall", gm->capsLayer())) {
      ball->initRandom();
      // The ball is opened in the caps layer, so the caps' local positions serve as both ends of
      // its flight.
      ball->transform().setLocalPosition(touchCap->transform().localPosition());
      engine::Handle<engine::SceneObject> ballObj(&ball->object());
      TransformExtend::runActions(&ball->transform(),
                                  {std::make_shared<NSMoveTo>(n->transform().localPosition(), 0.3f), call([ballObj] {
                                     if (engine::SceneObject* o = ballObj.get()) engine::SceneObject::destroy(o);
                                   })});
    }
    // Marked when the ball leaves, not when it lands, so the neighbour already counts as flipping
    // during the flight.
    n->state = GameCharacterState::CapFlip;
    engine::Handle<SingleCap> hit(n);
    // This delay has to stay equal to the 0.3 s flight above, or the cap would flip before or
    // after the ball reaches it.
    at(this, 0.3f, [hit] {
      if (SingleCap* c = hit.get()) c->playFlipActionWithSoundAndDisplayBonus(true);
    });
  }
  gm->playSoundEffect("Audio/atomic");
  engine::Handle<SingleCap303> self(this);
  engine::Handle<SingleCap> touch(touchCap);
  // Runs the same with no neighbour hit. The atom goes at 0.5 s, after the flips have started at
  // 0.3 s, and the second wait brings the hand-over to 1.0 s.
  TransformExtend::runActions(&transform(), {wait(0.5f), call([self] {
                                               if (!self) return;
                                               show(self->atomicImg_, false);
                                               hideFaceAndShadow(self.get());
                                             }),
                                             wait(0.5f), call([touch] { handOver(touch.get()); })});
}
