// The bomb and the opener: when tapped they remove every cap of their colour on
// the board (a black one also the black hackers); the opener also counts down
// every count-down blocker. The board comes back 0.8 s after the tap, 1.0 s
// when anything was hit.
#include "app/GameManager.h"
#include "board/BoardServices.h"
#include "board/caps/SpecialCaps.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"

using namespace specialcap;

namespace {
// Hits every cap of the bomb's colour; true when any was hit.
bool hitColour(CoreGameManager* gm, const Cap* bomb) {
  // Hits are gathered first and carried out afterwards, because hitting a cap may change the
  // dictionary that is being walked.
  std::vector<Cap*> hits;
  gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    if (!c || c == bomb) return;
    // The limit of 200 keeps specials out: a paint, bomb or opener of the same colour, with a type
    // of 300 or more, is not hit.
    const bool sameColour = c->surfaceColor == bomb->surfaceColor && static_cast<int>(c->type) <= 200;
    const bool hacker = bomb->surfaceColor == CapColor::Black && c->type == CapType::BlackHacker;
    if (sameColour || hacker) hits.push_back(c);
  });
  for (Cap* c : hits) {
    gm->hitCap(c);
    gm->checkHackerCaps(c);
  }
  return !hits.empty();
}

// Shared ending of both caps. Hackers noted by checkHackerCaps flip after firstWait, and the board
// is released 0.5 s later: 0.3 + 0.5 = 0.8 s, or 0.5 + 0.5 = 1.0 s.
void finishBomb(Cap* bomb, float firstWait) {
  engine::Handle<Cap> touch(bomb);
  at(bomb, firstWait, [] { CoreGameManager::current()->flipHackerCaps(); });
  at(bomb, firstWait + 0.5f, [touch] {
    if (Cap* c = touch.get()) CoreGameManager::current()->hideTouchCapAndRemoveFlipCaps(c);
  });
}
}  // namespace

// The paint calls this for neighbouring specials; repaintAs is given the three classes that have a
// repaintSurface.
bool repaintSpecialSurface(Cap* cap, CapColor newColor) { return repaintAs<Cap304, Cap305, Cap306>(cap, newColor); }

// ---------------------------------------------------------------- the bomb

void Cap305::buildOwnParts(engine::SceneObject* root) {
  bombImg_ = addPartImage(root, "bombImg", {76.f, 76.f}, "", true);
  sparkImg_ = addPartImage(root, "sparkImg", {30.f, 30.f}, "", true);
  sparkImg_->transform().setLocalPosition({20.f, 24.f, 0.f});
  // One body per colour from Red 100 to 118, and the black one last.
  bombSprites = sheetFor("Bombs", 20);
  sparkSprites = sheetFor("Spark", 6);
}

void Cap305::start() {
  player305.start(index305, delay305, true);
  // Gives the body the sprite for the colour set before the start.
  repaintSurface(surfaceColor);
}

void Cap305::fixedUpdate() {
  Cap::fixedUpdate();
  player305.step(engine::Time::fixedDeltaTime(), sparkImg_, sparkSprites);
}

// The colour's number less 100 is the index: 100 gives sprite 0 and 118 gives sprite 18. A colour
// outside the sheet falls back to the last sprite, the black body, and an empty sheet gives null.
std::shared_ptr<engine::Sprite> Cap305::getSpriteByCapColor(CapColor c) const {
  if (bombSprites.empty()) return nullptr;
  const int i = static_cast<int>(c) - 100;
  if (i < 0 || static_cast<size_t>(i) >= bombSprites.size()) return bombSprites.back();
  return bombSprites[static_cast<size_t>(i)];
}

void Cap305::repaintSurface(CapColor newColor) {
  surfaceColor = newColor;
  if (bombImg_) bombImg_->setSprite(getSpriteByCapColor(newColor));
}

void Cap305::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->startSpecialTap(true)) return;
  stopAnimation305();
  show(bombImg_, false);
  show(sparkImg_, false);
  hideFaceAndShadow(this);
  gm->clearSpecifiedCapsDic();
  flipBombCap(this);
  BoardServices::achieveByKey(25);
}

// The colour must still be on the cap when hitColour runs; hiding the face beforehand does not
// matter, since the scan compares surfaceColor and not pictures.
void Cap305::flipBombCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  const float firstWait = hitColour(gm, touchCap) ? 0.5f : 0.3f;
  gm->playSoundEffect("Audio/bomb");
  finishBomb(touchCap, firstWait);
}

// ---------------------------------------------------------------- the opener

void Cap306::buildOwnParts(engine::SceneObject* root) {
  bombImg_ = addPartImage(root, "bombImg", {70.f, 70.f}, "Images/Special/opener", true);
}

void Cap306::start() { repaintSurface(surfaceColor); }

// The opener has one picture tinted to the colour, where the bomb picks a separate sprite for
// each.
void Cap306::repaintSurface(CapColor newColor) {
  surfaceColor = newColor;
  if (bombImg_) bombImg_->setColor(GameManager::rgbColorByCapColor(static_cast<int>(newColor)));
}

void Cap306::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->startSpecialTap(true)) return;
  show(bombImg_, false);
  hideFaceAndShadow(this);
  gm->clearSpecifiedCapsDic();
  flipBombCap(this);
  BoardServices::achieveByKey(33);
}

void Cap306::flipBombCap(Cap* touchCap) {
  CoreGameManager* gm = CoreGameManager::current();
  touchCap->state = GameCharacterState::CapFlip;
  // Only colour hits lengthen the wait. If blockers alone are counted down, it stays at 0.3 s and
  // the board returns after 0.8 s.
  const float firstWait = hitColour(gm, touchCap) ? 0.5f : 0.3f;
  std::vector<Cap*> blockers;
  // A second scan, made after the colour hits, so it sees the board as they left it. Again the
  // blockers are collected before any is hit.
  gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get(); c && c->isSpecialBlack()) blockers.push_back(c);
  });
  for (Cap* c : blockers)
    if (gm->countDownOncePerBatch(c)) gm->hitCap(c);
  gm->playSoundEffect("Audio/flip");
  finishBomb(touchCap, firstWait);
}
