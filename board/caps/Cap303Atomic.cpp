// The atomic cap: when tapped it sends a ball to each of its six neighbours and
// removes them (count-down blockers lose a count); the board comes back 1.0 s
// after the tap.
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/caps/CapEffects.h"
#include "board/caps/SpecialCaps.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"

using namespace specialcap;

void Cap303::buildOwnParts(engine::SceneObject* root) {
  atomicImg_ = addPartImage(root, "atomicImg", {76.f, 76.f}, "", true);
  atomicSprites = sheetFor("Atomic", 6);
}

// Loops while the cap is idle; selectClick stops it once the tap is accepted.
void Cap303::start() { player303.start(index303, delay303, true); }

void Cap303::fixedUpdate() {
  Cap::fixedUpdate();
  player303.step(engine::Time::fixedDeltaTime(), atomicImg_, atomicSprites);
}

void Cap303::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->startSpecialTap(true)) return;
  stopAnimation303();
  gm->clearSpecifiedCapsDic();
  flipAtomicCap(this);
  BoardServices::achieveByKey(23);
}

// Each neighbour is dealt with at once, in one loop, but the visible effects come later from
// timers: balls land at 0.3 s, this cap vanishes at 0.5 s and the board is released at 1.0 s.
void Cap303::flipAtomicCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  for (int d = 0; d < 6; ++d) {
    Cap* n = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    // Specials (type 300 and up) get neither a ball nor a hit.
    if (!n || static_cast<int>(n->type) >= 300) continue;
    if (auto* ball = openBoardTemplate<CapAtomicBall>("CapAtomicBall", gm->capsLayer())) {
      ball->transform().setLocalPosition(touchCap->transform().localPosition());
      ball->initRandom();
      engine::Handle<engine::SceneObject> ballObj(&ball->object());
      TransformExtend::runActions(&ball->transform(),
                                  {std::make_shared<NSMoveTo>(n->transform().localPosition(), 0.3f), call([ballObj] {
                                     if (engine::SceneObject* o = ballObj.get()) engine::SceneObject::destroy(o);
                                   })});
    }
    if (n->isSpecialBlack()) {
      if (gm->countDownOncePerBatch(n)) doFlip(n);
    } else {
      doFlip(n);
    }
    // Also runs for a blocker that only lost a count and was not flipped.
    gm->checkHackerCaps(n);
  }
  gm->playSoundEffect("Audio/atomic");
  engine::Handle<Cap303> self(this);
  engine::Handle<Cap> touch(touchCap);
  // By now the flips have been running for 0.2 s. The hacker caps noted in the loop are flipped
  // here, in one go.
  at(touchCap, 0.5f, [self] {
    if (!self) return;
    show(self->atomicImg_, false);
    hideFaceAndShadow(self.get());
    CoreGameManager::current()->flipHackerCaps();
  });
  at(touchCap, 1.0f, [touch] {
    if (Cap* c = touch.get()) CoreGameManager::current()->hideTouchCapAndRemoveFlipCaps(c);
  });
}

// The state changes immediately, so other code sees the cap as flipping during the 0.3 s before
// the animation starts. The target is held by handle because it may be destroyed in that time.
void Cap303::doFlip(Cap* aCap) {
  aCap->state = GameCharacterState::CapFlip;
  engine::Handle<Cap> target(aCap);
  at(this, 0.3f, [target] {
    if (Cap* c = target.get()) c->playFlipActionWithSoundAndDisplayBonus(true);
  });
}
