/*
 * Runs the short-lived pictures that special caps place over the board and registers the templates
 * they are built from. A cap opens a template, which creates a root, adds the component and hands
 * it its picture; the cap then positions the piece, sets its random look or colour and starts it.
 * The overlay is driven by a frame player in fixed steps, the smoke by a chain of actions, and the
 * ball is moved by the cap that opened it. Random looks come from the effects stream, so they do
 * not use up draws of the board's own stream.
 */
#include "board/caps/CapEffects.h"

#include <memory>
#include <string>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/actions/NSActions.h"

// ---------------------------------------------------------------- the alien's overlay

void CapAlienRandomColor::initRandom() {
  // Draws as many sprites as the sheet holds, with repeats allowed, so the same colour can show
  // twice in a row. It must run before the overlay plays: with an empty list the player has
  // nothing to show.
  randomSprites.clear();
  if (sprites.empty()) return;
  for (size_t i = 0; i < sprites.size(); ++i)
    randomSprites.push_back(
        sprites[static_cast<size_t>(BoardRandom::effects().range(0, static_cast<int>(sprites.size())))]);
}

// Seven frames of 0.15 s last 1.05 s, the moment at which the alien swaps the caps underneath.
// Changing the frames or the delay means changing that timer too.
void CapAlienRandomColor::startAnimation() { player.start({0, 1, 2, 3, 4, 5, 6}, 0.15f, false); }

// Plays the shuffled list, not the sheet, so frame 0 is whichever sprite was drawn first.
void CapAlienRandomColor::fixedUpdate() { player.step(engine::Time::fixedDeltaTime(), CapImg_, randomSprites); }

// ---------------------------------------------------------------- the atomic ball

void CapAtomicBall::initRandom() {
  colors = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
  // The range leaves out its upper end, giving index 0, 1 or 2; the 3 must follow the number of
  // colours in the list above.
  if (ballImg_) ballImg_->setColor(colors[static_cast<size_t>(BoardRandom::effects().range(0, 3))]);
}

// ---------------------------------------------------------------- the paint smoke

void CapPaintSmoke::setSmokeColor(engine::Color c) {
  if (smokeImg_) smokeImg_->setColor(c);
}

// The puff is transparent at once, fades in for 0.15 s, stays 0.5 s and fades out in 0.1 s, 0.75 s
// in all, matching the paint's swap timer. Without a picture it returns early and does not remove
// itself; the paint's timer then does.
void CapPaintSmoke::startAnimation() {
  if (!smokeImg_) return;
  // The actions run on the picture, but the whole piece has to go, so the handle is to the root
  // object.
  engine::Handle<engine::SceneObject> self(&object());
  TransformExtend::runActions(
      &smokeImg_->transform(),
      {std::make_shared<NSFadeTo>(0.f, 0.f), std::make_shared<NSFadeTo>(1.f, 0.15f),
       std::make_shared<NSDelayTime>(0.5f), std::make_shared<NSFadeTo>(0.f, 0.1f), std::make_shared<NSCallFunc>([self] {
         if (engine::SceneObject* o = self.get()) engine::SceneObject::destroy(o);
       })});
}

// ---------------------------------------------------------------- the bubble

void Bubble::lateUpdate() {
  currentElapsedTime += engine::Time::fixedDeltaTime();
  // The comparison is strict: the bubble goes on the first update whose total passes exeTime, not
  // on one that equals it.
  if (currentElapsedTime > exeTime) {
    currentElapsedTime = 0.f;
    engine::SceneObject::destroy(&object());
  }
}

// ---------------------------------------------------------------- templates

namespace {
// Common root of all four templates, 80 by 80 units; the pictures inside choose their own size.
engine::SceneObject* effectRoot(const char* name, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(name, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  return root;
}
engine::Image* picture(engine::SceneObject* root, const char* name, float size, const std::string& sprite) {
  return Cap::addPartImage(root, name, {size, size}, sprite, true);
}
}  // namespace

ENGINE_REGISTER_COMPONENT(CapAlienRandomColor);
ENGINE_REGISTER_COMPONENT(CapAtomicBall);
ENGINE_REGISTER_COMPONENT(CapPaintSmoke);
ENGINE_REGISTER_COMPONENT(Bubble);

// These static objects register their templates during start-up, before any cap can ask for one.
// The name has to match the one the alien passes to openBoardTemplate.
static engine::TemplateRegistration alienOverlayTemplate(Cap::templatePath("CapAlienRandomColor"),
                                                         [](engine::Transform* parent) {
                                                           auto* root = effectRoot("CapAlienRandomColor", parent);
                                                           auto* c = root->addComponent<CapAlienRandomColor>();
                                                           c->CapImg_ = picture(root, "CapImg", 76.f, "");
                                                           // The sheet's 7 sprites match the frame indices 0 to
                                                           // 6 in startAnimation; the player skips an index
                                                           // beyond the list.
                                                           c->sprites = Cap::sheetFor("AlienColors", 7);
                                                           return root;
                                                         });

static engine::TemplateRegistration atomicBallTemplate(Cap::templatePath("CapAtomicBall"),
                                                       [](engine::Transform* parent) {
                                                         auto* root = effectRoot("CapAtomicBall", parent);
                                                         auto* c = root->addComponent<CapAtomicBall>();
                                                         // The picture's colour is set later by initRandom,
                                                         // after the atomic cap has opened the ball.
                                                         c->ballImg_ =
                                                             picture(root, "ballImg", 24.f, "Images/Special/ball");
                                                         return root;
                                                       });

static engine::TemplateRegistration paintSmokeTemplate(Cap::templatePath("CapPaintSmoke"),
                                                       [](engine::Transform* parent) {
                                                         auto* root = effectRoot("CapPaintSmoke", parent);
                                                         auto* c = root->addComponent<CapPaintSmoke>();
                                                         c->smokeImg_ =
                                                             picture(root, "smokeImg", 80.f, "Images/Special/smoke");
                                                         return root;
                                                       });

static engine::TemplateRegistration bubbleTemplate(Cap::templatePath("Bubble"), [](engine::Transform* parent) {
  auto* root = effectRoot("Bubble", parent);
  // The component only counts down the lifetime; the picture itself does not change.
  root->addComponent<Bubble>();
  picture(root, "bubbleImg", 60.f, "Images/Special/bubble");
  return root;
});
