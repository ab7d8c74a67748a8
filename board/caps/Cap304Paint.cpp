// The paint: turns while idle; when tapped it turns its neighbours into plain
// caps of its own colour (and recolours neighbouring paint, bomb and opener
// caps), marks the lines they now make, and hands the board back 1.25 s after
// the tap, leaving `useTools` set so that the next batch makes no special.
#include "app/GameManager.h"
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/caps/CapEffects.h"
#include "board/caps/SpecialCaps.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"

using namespace specialcap;

void Cap304::buildOwnParts(engine::SceneObject* root) {
  paintImg_ = addPartImage(root, "paintImg", {70.f, 70.f}, "Images/Special/paint", true);
  paintBrokenImg_ = addPartImage(root, "paintBrokenImg", {80.f, 80.f}, "", false);
  burstSprites = sheetFor("Burst", 4);
}

// A step of 60 degrees in 0.2 s, repeated, gives a full turn every 1.2 s. The repaint at the end
// applies whatever colour was set before the cap started.
void Cap304::start() {
  if (paintImg_)
    TransformExtend::runAction(&paintImg_->transform(),
                               std::make_shared<NSRepeatForever>(std::make_shared<NSRotateBy>(-60.f, 0.2f)));
  repaintSurface(surfaceColor);
}

void Cap304::fixedUpdate() {
  Cap::fixedUpdate();
  player304.step(engine::Time::fixedDeltaTime(), paintBrokenImg_, burstSprites);
}

// Stores the colour even when there is no picture yet; start() then applies it. Besides start(), a
// neighbouring paint's tap reaches this through repaintSpecialSurface.
void Cap304::repaintSurface(CapColor newColor) {
  surfaceColor = newColor;
  if (paintImg_) paintImg_->setColor(GameManager::rgbColorByCapColor(static_cast<int>(newColor)));
}

void Cap304::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  // The paint sets `useTools` only once its own batch is on its way.
  if (!gm->startSpecialTap(false)) return;
  if (engine::SceneObject* above = gm->willRemovedLayer()) transform().setParent(&above->transform(), true);
  // The rotation repeats forever, so it is stopped here rather than left running on a hidden
  // picture.
  if (paintImg_) TransformExtend::stopAllAction(&paintImg_->transform());
  show(paintImg_, false);
  hideFaceAndShadow(this);
  show(paintBrokenImg_, true);
  if (paintBrokenImg_) {
    engine::Handle<Cap304> self(this);
    // The burst frames start as the first action of the sequence; after 0.4 s the picture fades
    // for 0.1 s, so the burst is over at 0.5 s, before the neighbours are swapped at 0.75 s.
    TransformExtend::runActions(&paintBrokenImg_->transform(), {call([self] {
                                                                  if (self)
                                                                    self->player304.start(self->index100_107,
                                                                                          self->delay107, false);
                                                                }),
                                                                wait(0.4f), std::make_shared<NSFadeTo>(0.f, 0.1f)});
  }
  gm->clearSpecifiedCapsDic();
  flipPaintCap(this);
  BoardServices::achieveByKey(24);
}

// Converts, marks and schedules the swap for one neighbour at a time. Every converted cap takes
// the same colour, so nothing is drawn at random here, unlike with the alien.
void Cap304::flipPaintCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  Cap* nCap = gm->capByCap(touchCap, CapDirection::N);
  const CapColor colour = touchCap->surfaceColor;
  for (int d = 0; d < 6; ++d) {
    Cap* old = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    if (!old) continue;
    // Specials keep their type and place; they are only offered the new colour and take no part in
    // the line marking below.
    if (static_cast<int>(old->type) >= 300) {
      repaintSpecialSurface(old, colour);
      continue;
    }
    // The cast relies on plain cap types having the same numbers as their colours; renumbering
    // either enum would produce wrong caps.
    Cap* next = gm->convertCapTo(old, static_cast<CapType>(static_cast<int>(colour)));
    if (!next) continue;
    auto* smoke = openBoardTemplate<CapPaintSmoke>("CapPaintSmoke", gm->capsLayer());
    if (smoke) {
      smoke->transform().setLocalPosition(next->transform().localPosition());
      smoke->setSmokeColor(GameManager::rgbColorByCapColor(static_cast<int>(colour)));
      smoke->startAnimation();
    }
    engine::Handle<Cap> oldH(old), nextH(next);
    engine::Handle<CapPaintSmoke> smokeH(smoke);
    // 0.75 s is the length of the smoke: 0.15 s in, 0.5 s held, 0.1 s out. The smoke also destroys
    // itself at its end, so whichever comes second finds an empty handle.
    at(touchCap, 0.75f, [oldH, nextH, smokeH] {
      if (Cap* o = oldH.get()) engine::SceneObject::destroy(&o->object());
      if (Cap* n = nextH.get()) n->setupBonus();
      if (CapPaintSmoke* s = smokeH.get()) engine::SceneObject::destroy(&s->object());
    });
    // The old N cap has been replaced on the board, so later marking must refer to its successor.
    if (d == static_cast<int>(CapDirection::N)) nCap = next;
    gm->changeWillFlipStateByCap(next, touchCap, nCap);
    // The old cap can still be passed here because its destruction waits for the timer above.
    gm->checkCurrentTargetDic(old);
  }
  gm->playSoundEffect("Audio/paint");
  engine::Handle<Cap> touch(touchCap);
  at(touchCap, 0.75f + 0.5f, [touch] {
    CoreGameManager* board = CoreGameManager::current();
    if (Cap* c = touch.get()) board->hideTouchCapAndRemoveFlipCaps(c);
    // Set after the hand-over call, and also when the cap itself is already gone.
    board->useTools = true;
  });
}
