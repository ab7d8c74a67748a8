/*
 * Shows a bomb body with a looping spark and, on a tap, flips the caps of the bomb's colour
 * wherever they lie on the board. The colour in surfaceColor selects both the body, through
 * getSpriteByCapColor, and the caps to hit, so repaintSurface changes what the bomb does as well
 * as how it looks. flipBombCap first collects its targets, then flips them, and lets their number
 * decide how long the hand-over waits.
 */
#include "single/specials/SingleCap305.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleSpecialParts.h"

using namespace singlespecial;

ENGINE_REGISTER_COMPONENT(SingleCap305);
static SpecialTemplate<SingleCap305> bombTemplate("SingleCap305");

void SingleCap305::buildParts() {
  bombImg_ = addPicture(this, "bombImg", {76.f, 76.f}, "", true, 0);
  sparkImg_ = addPicture(this, "sparkImg", {30.f, 30.f}, "", true, 1);
  sparkImg_->transform().setLocalPosition({20.f, 24.f, 0.f});
  // The board's sheet holds a body per colour from Red 100 to 118 and a black one last.
  const std::vector<std::shared_ptr<engine::Sprite>> sheet = Cap::sheetFor("Bombs", 20);
  // Picks eight bodies: places 0 to 6 for the colours 100 to 106 and the sheet's last one for
  // place 7. It relies on the sheet holding at least seven sprites.
  bombSprites.assign(sheet.begin(), sheet.begin() + 7);
  bombSprites.push_back(sheet.back());
  sparkSprites = Cap::sheetFor("Spark", 6);
}

void SingleCap305::start() {
  startAnimation();
  repaintSurface(surfaceColor);
}

void SingleCap305::startAnimation() { player305.startLoop(index305, delay305); }

void SingleCap305::fixedUpdate() { player305.step(engine::Time::fixedDeltaTime(), sparkImg_, sparkSprites); }

std::shared_ptr<engine::Sprite> SingleCap305::getSpriteByCapColor(CapColor capColor) const {
  const int c = static_cast<int>(capColor);
  size_t i = 0;
  // The place is the colour less 100, so 100 gives 0 and 106 gives 6; Black has the fixed place 7.
  // This has to match the order built in buildParts.
  if (c >= 100 && c <= 106)
    i = static_cast<size_t>(c - 100);
  else if (capColor == CapColor::Black)
    i = 7;
  else {
    engine::Log::error("SingleCap -> ERROR: rgbColorByCapColor: Unkonw capcolor");
    return nullptr;
  }
  // Before buildParts has filled the list, or with a shorter one, the result is null, and
  // repaintSurface then switches the image off.
  return i < bombSprites.size() ? bombSprites[i] : nullptr;
}

void SingleCap305::repaintSurface(CapColor newColor) {
  surfaceColor = newColor;
  if (!bombImg_) return;
  std::shared_ptr<engine::Sprite> body = getSpriteByCapColor(newColor);
  // Without a body the image would draw a plain square: it draws nothing instead.
  bombImg_->setEnabled(body != nullptr);
  // This has to come last: the move empties body, which the line above still tests.
  bombImg_->setSprite(std::move(body));
}

void SingleCap305::selectClick() {
  if (!beginSpecialTap()) return;
  stopAnimation305();
  show(bombImg_, false);
  show(sparkImg_, false);
  hideFaceAndShadow(this);
  flipBombCap(this);
}

void SingleCap305::flipBombCap(SingleCap* touchCap) {
  SingleGameManager* gm = SingleGameManager::current();
  markFired(touchCap);
  // The targets are collected before the first flip, so nothing a flip does to the dictionary can
  // disturb the loop over it.
  std::vector<SingleCap*> hits;
  gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
    SingleCap* c = h.get();
    // Paints and bombs carry a surfaceColor too; the type limit keeps those of the same colour
    // from being hit.
    if (c && c->surfaceColor == touchCap->surfaceColor && static_cast<int>(c->type) <= 200) hits.push_back(c);
  });
  for (SingleCap* c : hits) {
    c->playFlipActionWithSoundAndDisplayBonus(true);
    c->state = GameCharacterState::CapFlip;
  }
  gm->playSoundEffect("Audio/bomb");
  // With targets the sum is 0.5 + 0.5 = 1.0 s; with none it is 0.3 + 0.5 = 0.8 s.
  const float firstWait = hits.empty() ? 0.3f : 0.5f;
  engine::Handle<SingleCap> touch(touchCap);
  TransformExtend::runActions(&transform(), {wait(firstWait), wait(0.5f), call([touch] { handOver(touch.get()); })});
}
