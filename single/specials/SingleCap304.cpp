/*
 * Turns a tinted swirl while idle and, on a tap, swaps it for a burst and spreads its colour to
 * the neighbours. The shared state is surfaceColor: repaintSurface stores it and tints the swirl,
 * and flipPaintCap reads it once for all six directions. A paint recoloured by a neighbour before
 * its own tap therefore spreads the new colour. Replacing the caps is left to singlerecolour,
 * while this class times the burst and the hand-over.
 */
#include "single/specials/SingleCap304.h"

#include "app/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCapRecolour.h"
#include "single/specials/SingleSpecialParts.h"

using namespace singlespecial;

ENGINE_REGISTER_COMPONENT(SingleCap304);
static SpecialTemplate<SingleCap304> paintTemplate("SingleCap304");

void SingleCap304::buildParts() {
  paintImg_ = addPicture(this, "paintImg", {70.f, 70.f}, "Images/Special/paint", true, 0);
  paintBrokenImg_ = addPicture(this, "paintBrokenImg", {80.f, 80.f}, "", false, 1);
  // The burst frames are the cap's own sprites.
  sprites = Cap::sheetFor("Burst", 4);
}

void SingleCap304::start() {
  // A step of -60 degrees in 0.2 s, repeated, makes a full clockwise turn every 1.2 s.
  if (paintImg_)
    TransformExtend::runAction(&paintImg_->transform(),
                               std::make_shared<NSRepeatForever>(std::make_shared<NSRotateBy>(-60.f, 0.2f)));
  // buildParts adds the swirl without a tint, so the colour the cap already carries is applied
  // here.
  repaintSurface(surfaceColor);
}

void SingleCap304::fixedUpdate() { player304.step(engine::Time::fixedDeltaTime(), paintBrokenImg_, sprites); }

void SingleCap304::repaintSurface(CapColor newColor) {
  // Stored even without a picture to tint, because the tap spreads this value and not the tint.
  surfaceColor = newColor;
  if (paintImg_) paintImg_->setColor(GameManager::rgbColorByCapColor(static_cast<int>(newColor)));
}

void SingleCap304::startAnimation() {
  player304.startOnce(getGameCharacterStateArray(GameCharacterState::CapBlast),
                      getGameCharacterStateDelayTime(GameCharacterState::CapBlast));
}

void SingleCap304::selectClick() {
  if (!beginSpecialTap()) return;
  SingleGameManager* gm = SingleGameManager::current();
  if (engine::SceneObject* above = gm->willRemovedLayer()) transform().setParent(&above->transform(), true);
  // The rotation repeats forever, so it has to be stopped explicitly before the swirl is hidden.
  if (paintImg_) TransformExtend::stopAllAction(&paintImg_->transform());
  show(paintImg_, false);
  show(paintBrokenImg_, true);
  hideFaceAndShadow(this);
  if (paintBrokenImg_) {
    engine::Handle<SingleCap304> self(this);
    // The frames start with the first action; the burst stays for 0.4 s and fades over 0.1 s, so
    // it is gone 0.5 s after the tap.
    TransformExtend::runActions(&paintBrokenImg_->transform(), {call([self] {
                                                                  if (self) self->startAnimation();
                                                                }),
                                                                wait(0.4f), std::make_shared<NSFadeTo>(0.f, 0.1f)});
  }
  gm->playSoundEffect("Audio/paint");
  flipPaintCap(this);
}

void SingleCap304::flipPaintCap(SingleCap* touchCap) {
  if (!touchCap) return;
  SingleGameManager* gm = SingleGameManager::current();
  markFired(touchCap);
  const CapColor colour = touchCap->surfaceColor;
  SingleCap* nCap = gm->capByCap(touchCap, CapDirection::N);
  for (int d = 0; d < 6; ++d) {
    SingleCap* old = gm->capByCap(touchCap, static_cast<CapDirection>(d));
    if (!old) continue;
    if (static_cast<int>(old->type) > 200) {
      // A paint or a bomb takes the colour; the other specials stay as they are.
      singlerecolour::repaintSurface(old, colour);
      continue;
    }
    SingleCap* next = singlerecolour::replaceNeighbour(touchCap, old, colour, singlerecolour::ColourEffect::PaintSmoke);
    // Null means that no new cap was made, for example because the paint's colour is not a plain
    // one; there is then nothing to mark.
    if (!next) continue;
    // Once the north cap is replaced, the later calls must get the new cap, since the old one is
    // already switched off and due to be destroyed.
    if (d == static_cast<int>(CapDirection::N)) nCap = next;
    gm->changeWillFlipStateByCap(next, touchCap, nCap);
  }
  engine::Handle<SingleCap> touch(touchCap);
  // The smoke's 0.75 s and the further 0.5 s give the 1.25 s hand-over. The old caps are removed
  // by actions of their own, started in replaceNeighbour.
  TransformExtend::runActions(&touchCap->transform(),
                              {wait(kSmokeSeconds), wait(kHandOverWait), call([touch] { handOver(touch.get()); })});
}
