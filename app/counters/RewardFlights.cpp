/*
 * Turns a reward or a round start into pictures that move across the UI. A launcher decides how
 * many pieces to make, opens each from a template registered here under the same path, hangs it
 * under its final parent and hands it a target through LoadData, which queues one action sequence.
 * That sequence ends by destroying the piece or, for launch flights, by loading the scene. Targets
 * are local positions, so a piece must be re-parented before its target is worked out and before
 * LoadData reads its place. The application object supplies sounds, scene loading and the counting
 * steps, and flights still run without it.
 */
#include "app/counters/RewardFlights.h"

#include <cmath>
#include <set>
#include <typeinfo>
#include <vector>

#include "app/counters/ActivityTimesGameCurrencyController.h"
#include "app/counters/CurrencyControllers.h"
#include "app/counters/EnergyGameCurrencyController.h"
#include "app/GameManager.h"
#include "app/net/ReplyRecords.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSBezierBy.h"
#include "framework/actions/NSCallFunc.h"
#include "framework/actions/NSDelayTime.h"
#include "framework/actions/NSEaseExponential.h"
#include "framework/actions/NSMoveBy.h"
#include "framework/actions/NSScaleBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/NSSpawn.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(FlyDiamond);
ENGINE_REGISTER_COMPONENT(FlyMoney);
ENGINE_REGISTER_COMPONENT(FlyConsumeItem);
ENGINE_REGISTER_COMPONENT(FlyBorder);
ENGINE_REGISTER_COMPONENT(FlyStar);
ENGINE_REGISTER_COMPONENT(FlyEnergy);
ENGINE_REGISTER_COMPONENT(FlyActivityTimes);

using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

namespace RewardFlights {

// The limits are inclusive: 100 diamonds give 35 pieces and 101 give 50. Above 20 the number is
// only for show, so 21 diamonds already fly as 35 pieces and no piece stands for a fixed amount.
int diamondPieces(int count) {
  if (count <= 0) return 0;
  if (count <= 20) return count;
  if (count <= 100) return 35;
  if (count <= 1000) return 50;
  return 60;
}

// Unlike diamonds, small rewards are not shown one for one: a single coin already flies as 20
// pieces.
int moneyPieces(int count) {
  if (count <= 0) return 0;
  if (count <= 100) return 20;
  if (count <= 1000) return 35;
  return 50;
}

// Integer division, so the step rounds down: 300 gives 100, and 100 gives 33, which leaves 1 over
// after three steps.
int countingStep(int count) { return count / 3; }

// Adds up the scatter (0.15 s plus the delay per index), the wait and the final flight of 0.25 s
// each. With 0.01 per index, piece 34 lands after 0.15 + 0.34 + 0.5 = 0.99 s. The figures must
// match the sequences built in the LoadData methods.
float landingTime(int index, float perIndex) { return 0.15f + perIndex * static_cast<float>(index) + 0.25f + 0.25f; }

engine::Vector3 localTarget(const engine::Transform* parent, const engine::Transform& target) {
  const engine::Vector3 world = target.position();
  return parent ? parent->inverseTransformPoint(world) : world;
}

// The first inner point lies r straight above the start; the second lies to the right and higher.
// s.x cancels out of xOffset apart from float rounding, leaving about 80 * W. With s = (0, 0), r =
// 60 and W = H = 1, m is 60 and n is 99, so the second point is x = 80, y = floor(79.5) + 200 =
// 279.
NSBezier launchCurve(engine::Vector3 s, engine::Vector3 end, int r, int W, int H) {
  const float m = s.y + static_cast<float>(r);
  const float n = 180.f * static_cast<float>(H) - 81.f;
  const float xOffset = std::floor(((s.x + 100.f * W) + 60.f * W - s.x) * 0.5f);
  return NSBezier(s, {s.x, s.y + static_cast<float>(r), 0.f},
                  {s.x + xOffset, std::floor(m + (n - m) * 0.5f) + 200.f * static_cast<float>(H), 0.f}, end);
}

// Registration and openFlight both build their key here, so a type name spelled differently in the
// two places finds no template.
std::string templatePath(const std::string& typeName) { return std::string(NSUICanvas::BoardFolder) + typeName; }

}  // namespace RewardFlights

namespace {

// One picture: the currency's own (as its counter and the reward lists show it), the star of the
// star counter, or the play token of the activity counters.
engine::SceneObject* pieceRoot(const char* name, engine::Transform* parent, const char* picture) {
  engine::SceneObject* root = engine::SceneObject::create(name, parent);
  // Pieces cross live UI, so their pictures must not catch taps meant for the buttons beneath
  // them.
  NSUIBuild::image(NSUIBuild::rect("Icon", &root->transform(), {48.f, 48.f}), picture)->setRaycastTarget(false);
  return root;
}

// Registers a builder for a flight that is one picture plus its component T. The lambda keeps the
// two raw pointers and runs much later, so name and picture must be string literals or live
// equally long.
template <class T>
engine::TemplateRegistration simplePiece(const char* name, const char* picture) {
  return engine::TemplateRegistration(RewardFlights::templatePath(name), [name, picture](engine::Transform* parent) {
    engine::SceneObject* root = pieceRoot(name, parent, picture);
    root->addComponent<T>();
    return root;
  });
}

// These are namespace-scope objects, so the templates are registered during static initialisation
// and no launcher has to set them up.
const engine::TemplateRegistration diamondTemplate = simplePiece<FlyDiamond>("FlyDiamond", "Images/Currency/Currency5");
const engine::TemplateRegistration moneyTemplate = simplePiece<FlyMoney>("FlyMoney", "Images/Currency/Currency1");
const engine::TemplateRegistration starTemplate = simplePiece<FlyStar>("FlyStar", "Images/UI/star");
const engine::TemplateRegistration energyTemplate = simplePiece<FlyEnergy>("FlyEnergy", "Images/Currency/Currency6");
const engine::TemplateRegistration timesTemplate =
    simplePiece<FlyActivityTimes>("FlyActivityTimes", "Images/UI/energy");

const engine::TemplateRegistration consumeTemplate(
    RewardFlights::templatePath("FlyConsumeItem"), [](engine::Transform* parent) {
      engine::SceneObject* root = engine::SceneObject::create("FlyConsumeItem", parent);
      auto* fly = root->addComponent<FlyConsumeItem>();
      // The item bar's tile behind the item's own picture.
      fly->backgroundImg_ =
          NSUIBuild::image(NSUIBuild::rect("Background", &root->transform(), {64.f, 64.f}), "Images/UI/panelDark");
      fly->backgroundImg_->setRaycastTarget(false);
      // The picture depends on the item row, so LoadData fills it in.
      fly->itemImg_ = NSUIBuild::image(NSUIBuild::rect("Item", &root->transform(), {56.f, 56.f}), "");
      fly->itemImg_->setRaycastTarget(false);
      return root;
    });

const engine::TemplateRegistration borderTemplate(
    RewardFlights::templatePath("FlyBorder"), [](engine::Transform* parent) {
      engine::SceneObject* root = engine::SceneObject::create("FlyBorder", parent);
      auto* fly = root->addComponent<FlyBorder>();
      engine::SceneObject* fx = NSUIBuild::rect("Fx", &root->transform(), {320.f, 320.f});
      NSUIBuild::image(fx, "Images/UI/glow", {1.f, 0.95f, 0.6f, 1.f})->setRaycastTarget(false);
      fly->fx_ = fx;
      fly->itemImg_ = NSUIBuild::image(NSUIBuild::rect("Item", &root->transform(), {200.f, 200.f}), "");
      engine::Button* close =
          NSUIBuild::button("Close", &root->transform(), {160.f, 56.f}, {0.f, -160.f}, "Images/UI/buttonGreen", "确定");
      // The button stays hidden until the reveal queued in start() has finished, so the border
      // can't be closed halfway in.
      close->object().setActive(false);
      fly->closeButton_ = close;
      return root;
    });

// Null while no application object is alive; each caller checks, so a flight then goes on without
// sound or scene change.
GameManager* app() { return GameManager::IsAlive() ? GameManager::current() : nullptr; }

void playSound(const char* name) {
  if (auto* gm = app()) gm->playSoundEffect(name);
}

// Opens a flight from its template under `parent`, as the canvas opens a board: a child of
// `parent` (the canvas when there is none), placed last among its siblings.
template <class T>
T* openFlight(engine::Transform* parent, const char* typeName) {
  // With neither a parent nor a canvas, parent stays null and the template is instantiated without
  // one.
  if (!parent)
    if (auto* gm = app())
      if (auto* canvas = gm->ui.get()) parent = &canvas->transform();
  engine::SceneObject* root = engine::Templates::shared().instantiate(RewardFlights::templatePath(typeName), parent);
  if (!root) return nullptr;
  // Passing false keeps the local placement the template gave, unlike moveTo, which keeps the
  // world place.
  if (root->transform().parent() != parent) root->transform().setParent(parent, false);
  root->transform().setAsLastSibling();
  T* piece = root->getComponent<T>();
  // A root without its flight component would never move or remove itself, so it is destroyed
  // here; callers just see null.
  if (!piece) {
    engine::Log::error("RewardFlightLauncher: the template of {} made no {}", typeName, typeName);
    engine::SceneObject::destroyImmediate(root);
  }
  return piece;
}

// Re-parents keeping the world place; a null target takes the piece out of every hierarchy.
void moveTo(engine::Component& piece, engine::Transform* target) { piece.transform().setParent(target, true); }

// The closing action of a landing flight. It holds a handle, not a pointer, because the piece may
// be destroyed before the action runs. A null sound lands silently. It must stay last in its
// sequence, since the piece is gone afterwards.
std::shared_ptr<NSCallFunc> landAndGo(engine::Component* piece, const char* sound) {
  engine::Handle<engine::Component> self(piece);
  return std::make_shared<NSCallFunc>([self, sound] {
    auto* p = self.get();
    if (!p) return;
    if (sound) playSound(sound);
    engine::SceneObject::destroyImmediate(&p->object());
  });
}

// Takes the start of the curve from the piece's current local position, so the caller must have
// placed it under its final parent first, with `end` in that same space. The flight takes 0.5 s;
// the scene load follows as the next action, and its callback captures only the scene, not the
// piece.
void runLaunch(engine::Component& piece, engine::Vector3 end, int W, int H, NSSceneType scene) {
  const int r = engine::Random::shared().range(50, 100);
  auto curve = std::make_shared<NSBezier>(RewardFlights::launchCurve(piece.transform().localPosition(), end, r, W, H));
  TransformExtend::runAction(
      &piece.transform(), std::make_shared<NSSequence>(
                              Actions{std::make_shared<NSBezierTo>(curve, 0.5f), std::make_shared<NSCallFunc>([scene] {
                                        if (auto* gm = app()) gm->LoadSceneLevel(scene);
                                      })}));
}

// Screen half sizes in whole pixels, rounded toward zero.
float halfScreenWidth() { return static_cast<float>(engine::Device::screenWidth() / 2); }
float halfScreenHeight() { return static_cast<float>(engine::Device::screenHeight() / 2); }

}  // namespace

// The index lengthens the scatter by 0.01 s a piece, so the pieces land in a stream: index 0 after
// 0.65 s, index 34 after 0.99 s. The scatter is measured from the local position at the time of
// the call, which is why the piece has to be under its final parent by then.
void FlyScatterPiece::LoadData(engine::Vector3 end, int index) {
  engine::Transform* t = &transform();
  t->setLocalScale({0.f, 0.f, 0.f});
  const int rx = engine::Random::shared().range(-100, 100);
  const int ry = engine::Random::shared().range(-100, 100);
  const float d = 0.15f + 0.01f * static_cast<float>(index);
  const engine::Vector3 p = t->localPosition();
  // Only indexes divisible by 10 get a sound, so 35 pieces play it four times (0, 10, 20, 30)
  // instead of stacking 35 copies.
  TransformExtend::runAction(
      t,
      std::make_shared<NSSequence>(Actions{
          std::make_shared<NSSpawn>(Actions{std::make_shared<NSScaleTo>(1.f, d),
                                            std::make_shared<NSMoveTo>(engine::Vector3{p.x + rx, p.y + ry, p.z}, d)}),
          std::make_shared<NSDelayTime>(0.25f), std::make_shared<NSMoveTo>(end, 0.25f),
          landAndGo(this, index % 10 == 0 ? landingSound() : nullptr)}));
}

// Same scatter as the diamonds and coins, but with 0.1 s per index, so that icons drop visibly one
// by one: index 0 lands after 0.65 s, index 3 after 0.95 s. A null item skips the picture but
// still flies.
void FlyConsumeItem::LoadData(std::shared_ptr<ConsumeItem> consumeItem, int index) {
  consumeItem_ = std::move(consumeItem);
  if (consumeItem_ && itemImg_) {
    auto* gm = app();
    NSUICanvas* canvas = gm ? gm->ui.get() : nullptr;
    // Without a canvas the sprite is loaded directly by its resource path, built from resId.
    itemImg_->setSprite(canvas ? canvas->createSprite<ConsumeItem>(consumeItem_->resId)
                               : engine::Resources::shared().loadSprite("Images/ConsumeItem/ConsumeItem" +
                                                                        std::to_string(consumeItem_->resId)));
    // Caps are drawn at 0.63 of the tile picture, about 35 of its 56 units. Only the picture is
    // scaled, because the root's own scale is animated below.
    if (consumeItem_->itemType == ItemType::Cap) itemImg_->transform().setLocalScale({0.63f, 0.63f, 0.63f});
  }
  engine::Transform* t = &transform();
  t->setLocalScale({0.f, 0.f, 0.f});
  const int rx = engine::Random::shared().range(-100, 100);
  const int ry = engine::Random::shared().range(-100, 100);
  const float d = 0.15f + 0.1f * static_cast<float>(index);
  const engine::Vector3 p = t->localPosition();
  // The drop target is x = 0 and half a screen height down in the parent's space, so it meets the
  // bottom edge only under a parent centred on the screen. The exponential ease makes the icon
  // start slowly and speed up.
  TransformExtend::runAction(
      t,
      std::make_shared<NSSequence>(Actions{
          std::make_shared<NSSpawn>(Actions{std::make_shared<NSScaleTo>(1.f, d),
                                            std::make_shared<NSMoveTo>(engine::Vector3{p.x + rx, p.y + ry, p.z}, d)}),
          std::make_shared<NSDelayTime>(0.25f),
          std::make_shared<NSEaseExponentialIn>(
              std::make_shared<NSMoveTo>(engine::Vector3{0.f, -halfScreenHeight(), 0.f}, 0.25f)),
          landAndGo(this, "Audio/get_item")}));
}

// Only stores the row and sets the picture; the reveal belongs to start(). A null border leaves
// the picture alone.
void FlyBorder::LoadData(std::shared_ptr<Border> border) {
  border_ = std::move(border);
  if (!border_ || !itemImg_) return;
  auto* gm = app();
  NSUICanvas* canvas = gm ? gm->ui.get() : nullptr;
  itemImg_->setSprite(
      canvas ? canvas->createSprite<Border>(border_->resId)
             : engine::Resources::shared().loadSprite("Images/Border/Border" + std::to_string(border_->resId)));
}

// Hooks up the close button and plays the reveal: 0.3 s wait, 0.2 s growing while moving to the
// parent's origin, then a 3 s hold. The close button therefore appears after about 3.5 s.
void FlyBorder::start() {
  // bound_ keeps a second start() from adding the listener again, which would make one tap run
  // closeClick twice.
  if (closeButton_ && !bound_) {
    bound_ = true;
    engine::Handle<FlyBorder> self(this);
    closeButton_->onClick.addListener([self] {
      if (auto* b = self.get()) b->closeClick();
    });
  }
  playSound("Audio/get_border");
  engine::Transform* t = &transform();
  t->setLocalScale({0.f, 0.f, 0.f});
  engine::Handle<FlyBorder> self(this);
  TransformExtend::runAction(
      t, std::make_shared<NSSequence>(Actions{
             std::make_shared<NSDelayTime>(0.3f),
             std::make_shared<NSSpawn>(Actions{std::make_shared<NSScaleTo>(1.f, 0.2f),
                                               std::make_shared<NSMoveTo>(engine::Vector3{0.f, 0.f, 0.f}, 0.2f)}),
             std::make_shared<NSDelayTime>(3.f), std::make_shared<NSCallFunc>([self] {
               if (auto* b = self.get())
                 if (auto* close = b->closeButton_.get()) close->object().setActive(true);
             })}));
}

// Hides the button first so that a second tap can't restart the exit, then flies the border to the
// lower left, where landAndGo destroys it.
void FlyBorder::closeClick() {
  if (auto* close = closeButton_.get()) close->object().setActive(false);
  if (auto* fx = fx_.get()) fx->setActive(false);
  engine::Transform* t = &transform();
  // Anything still queued from the reveal must end first, or two sequences would drive the same
  // transform.
  TransformExtend::stopAllAction(t);
  TransformExtend::runAction(t, std::make_shared<NSSequence>(
                                    Actions{std::make_shared<NSEaseExponentialIn>(std::make_shared<NSMoveTo>(
                                                engine::Vector3{-halfScreenWidth(), -halfScreenHeight(), 0.f}, 0.25f)),
                                            landAndGo(this, "Audio/get_item")}));
}

void FlyStar::LoadData(engine::Vector3 end) {
  engine::Transform* t = &transform();
  t->setLocalScale({0.f, 0.f, 0.f});
  TransformExtend::runAction(t, std::make_shared<NSSequence>(Actions{
                                    std::make_shared<NSScaleTo>(1.f, 1.f), std::make_shared<NSDelayTime>(0.25f),
                                    std::make_shared<NSMoveTo>(end, 0.25f), landAndGo(this, "Audio/get_star")}));
}

// The index is ignored, and the scene is fixed to CoreGame; FlyActivityTimes takes its scene from
// the caller instead.
void FlyEnergy::LoadData(engine::Vector3 end, int) {
  runLaunch(*this, end, kPadRadioWidth, kPadRadioHeight, NSSceneType::CoreGame);
}

void FlyActivityTimes::LoadData(engine::Vector3 end, int, NSSceneType scene) {
  runLaunch(*this, end, kPadRadioWidth, kPadRadioHeight, scene);
}

namespace RewardFlightLauncher {

namespace {

// Opens up to `pieces` flights and sends each to the Counter found under counterRoot. Returns how
// many were really launched, which is fewer than asked if a template fails.
template <class Piece, class Counter>
int scatter(engine::Transform* parent, int pieces, engine::Transform* counterRoot, engine::Transform* flyLayer,
            const char* name) {
  if (pieces <= 0) return 0;
  // Passing true also accepts a counter that is inactive at the moment, since only its position is
  // needed.
  Counter* counter = counterRoot ? counterRoot->object().getComponentInChildren<Counter>(true) : nullptr;
  int made = 0;
  for (int i = 0; i < pieces; ++i) {
    Piece* piece = openFlight<Piece>(parent, name);
    // The next piece would use the same template, so one failure ends the loop.
    if (!piece) break;
    ++made;
    if (flyLayer) moveTo(*piece, flyLayer);
    // Worked out after the move, because the local target depends on the piece's parent. With no
    // counter the piece returns to the spot where it opened and disappears there.
    const engine::Vector3 end = counter ? RewardFlights::localTarget(piece->transform().parent(), counter->transform())
                                        : piece->transform().localPosition();
    piece->LoadData(end, i);
  }
  return made;
}

// The first active counter of exactly the type C under `root`: the challenge and memory
// counters derive from the arcade one and must not stand in for it.
template <class C>
C* firstActiveCounter(engine::Transform* root) {
  if (!root) return nullptr;
  for (C* c : root->object().getComponentsInChildren<C>(false))
    if (typeid(*c) == typeid(C)) return c;
  return nullptr;
}

// Shared launch of the three activity types. A null result means that the scene load has already
// been requested, if there is an application, so the caller must not wait for a flight.
template <class Counter>
FlyActivityTimes* launchActivity(engine::Transform* counterRoot, engine::Transform* parent, NSSceneType scene,
                                 const char* method) {
  Counter* counter = firstActiveCounter<Counter>(counterRoot);
  if (!counter) {
    // Nothing to fly from: the player still gets the round they paid for.
    engine::Log::warning("RewardFlightLauncher::{}: no play counter to fly from; the game starts at once", method);
    if (auto* gm = app()) gm->LoadSceneLevel(scene);
    return nullptr;
  }
  FlyActivityTimes* fly = openFlight<FlyActivityTimes>(parent, "FlyActivityTimes");
  // A failed template gets the same fallback as a missing counter, so a picture problem can't keep
  // the round from starting.
  if (!fly) {
    if (auto* gm = app()) gm->LoadSceneLevel(scene);
    return nullptr;
  }
  // The piece opens at its destination, so its place is read first, as a local position under
  // counterRoot. It is then parked on the counter's current play image by zeroing its local
  // position there, and moved back under counterRoot. Start and end thus share one space, as
  // runLaunch needs.
  moveTo(*fly, counterRoot);
  const engine::Vector3 end = fly->transform().localPosition();
  moveTo(*fly, counter->getCurrentHP());
  fly->transform().setLocalPosition({0.f, 0.f, 0.f});
  moveTo(*fly, counterRoot);
  fly->LoadData(end, 1, scene);
  return fly;
}

// Any defined consumable kind other than None flies.
bool fliesAsItem(ItemType t) {
  // Matched by number, so a kind added to ItemType flies nothing until its value is listed here.
  static const std::set<int> kinds = {1, 4, 5, 300, 301, 302, 303, 304, 305, 306};
  return kinds.count(static_cast<int>(t)) > 0;
}

// Turns a failed lookup into null, so one bad id in a reward list costs only its own flight and
// the rest go on.
template <class Row>
std::shared_ptr<Row> rowOf(int id) {
  try {
    return NSEntityFactory::create<Row>(id);
  } catch (const std::exception& e) {
    engine::Log::error("RewardFlightLauncher::playRewardItems: {}; no flight", e.what());
    return nullptr;
  }
}

}  // namespace

int playAnimatorDiamond(engine::Transform* parent, int count, engine::Transform* counterRoot,
                        engine::Transform* flyLayer) {
  if (count <= 0) return 0;
  // The step comes from the whole reward, not from the piece count: 300 diamonds fly as 50 pieces
  // but set a step of 100. A reward of 0 or less has returned before this and leaves the previous
  // step alone.
  if (auto* gm = app()) gm->addDiamondNumber = RewardFlights::countingStep(count);
  return scatter<FlyDiamond, DiamondGameCurrencyController>(parent, RewardFlights::diamondPieces(count), counterRoot,
                                                            flyLayer, "FlyDiamond");
}

int playAnimatorMoney(engine::Transform* parent, int count, engine::Transform* counterRoot) {
  if (count <= 0) return 0;
  if (auto* gm = app()) gm->addMoneyNumber = RewardFlights::countingStep(count);
  // counterRoot is both the place to look for the counter and the layer the coins fly in.
  return scatter<FlyMoney, MoneyGameCurrencyController>(parent, RewardFlights::moneyPieces(count), counterRoot,
                                                        counterRoot, "FlyMoney");
}

// One icon per unit with no upper tier, unlike diamonds and coins. All icons share the same row.
int playAnimatorConsumeItem(std::shared_ptr<ConsumeItem> consumeItem, engine::Transform* parent, int count,
                            engine::Transform* flyLayer) {
  int made = 0;
  for (int i = 0; i < count; ++i) {
    FlyConsumeItem* piece = openFlight<FlyConsumeItem>(parent, "FlyConsumeItem");
    if (!piece) break;
    ++made;
    if (flyLayer) moveTo(*piece, flyLayer);
    piece->LoadData(consumeItem, i);
  }
  return made;
}

FlyBorder* playAnimatorBorder(std::shared_ptr<Border> border, engine::Transform* parent, engine::Transform* flyLayer) {
  FlyBorder* fly = openFlight<FlyBorder>(parent, "FlyBorder");
  if (!fly) return nullptr;
  // Done before the reveal, which moves the border to its parent's origin: flyLayer decides where
  // the middle is.
  if (flyLayer) moveTo(*fly, flyLayer);
  fly->LoadData(std::move(border));
  return fly;
}

FlyStar* playAnimatorStar(engine::Transform* parent, engine::Transform* counterRoot) {
  FlyStar* fly = openFlight<FlyStar>(parent, "FlyStar");
  if (!fly) return nullptr;
  // Moved first so that the target below is computed for the parent the star will fly under.
  // Without a counter it grows and vanishes where it opened.
  if (counterRoot) moveTo(*fly, counterRoot);
  auto* counter =
      counterRoot ? counterRoot->object().getComponentInChildren<StarGameCurrencyController>(true) : nullptr;
  fly->LoadData(counter ? RewardFlights::localTarget(fly->transform().parent(), counter->transform())
                        : fly->transform().localPosition());
  return fly;
}

// Null covers both a missing counter and a failed template; in either case the scene load has been
// requested here already.
FlyEnergy* playAnimatorEnergy(engine::Transform* counterRoot, engine::Transform* parent) {
  EnergyGameCurrencyController* counter = firstActiveCounter<EnergyGameCurrencyController>(counterRoot);
  FlyEnergy* fly = counter ? openFlight<FlyEnergy>(parent, "FlyEnergy") : nullptr;
  if (!fly) {
    engine::Log::warning(
        "RewardFlightLauncher::playAnimatorEnergy: no energy counter to fly from; the game starts at once");
    if (auto* gm = app()) gm->LoadSceneLevel(NSSceneType::CoreGame);
    return nullptr;
  }
  moveTo(*fly, counterRoot);
  // The opening place is the destination, so it is saved before the piece is put on the counter.
  // Both positions are local to counterRoot.
  const engine::Vector3 end = fly->transform().localPosition();
  fly->transform().setLocalPosition(RewardFlights::localTarget(fly->transform().parent(), counter->transform()));
  fly->LoadData(end, 1);
  return fly;
}

FlyActivityTimes* playAnimatorActivityMemoryTimes(engine::Transform* counterRoot, engine::Transform* parent) {
  return launchActivity<ActivityMemoryTimesGameCurrencyController>(counterRoot, parent, NSSceneType::CoreGame,
                                                                   "playAnimatorActivityMemoryTimes");
}

FlyActivityTimes* playAnimatorActivityArcadeTimes(engine::Transform* counterRoot, engine::Transform* parent) {
  return launchActivity<ActivityArcadeTimesGameCurrencyController>(counterRoot, parent, NSSceneType::CoreGame,
                                                                   "playAnimatorActivityArcadeTimes");
}

// Differs from the memory and arcade launches in the scene it loads: SingleGame instead of
// CoreGame.
FlyActivityTimes* playAnimatorActivityChallengeTimes(engine::Transform* counterRoot, engine::Transform* parent) {
  return launchActivity<ActivityChallengeTimesGameCurrencyController>(counterRoot, parent, NSSceneType::SingleGame,
                                                                      "playAnimatorActivityChallengeTimes");
}

// Counts rewards, not pieces: 300 diamonds plus 2 consumable items of one kind answer 2. Null
// entries are skipped, and a reward that launches no piece isn't counted.
int playRewardItems(const std::vector<std::shared_ptr<Item>>& items, engine::Transform* parent,
                    engine::Transform* flyLayer) {
  int flights = 0;
  for (const auto& item : items) {
    if (!item) continue;
    switch (item->classType) {
      case ClassType::ItemType: {
        auto row = rowOf<ConsumeItem>(item->itemId);
        if (row && fliesAsItem(row->itemType) && playAnimatorConsumeItem(row, parent, item->itemNumber, flyLayer) > 0)
          ++flights;
        break;
      }
      case ClassType::Diamond:
        // flyLayer doubles as the root searched for the counter, so the counters must hang under
        // it for pieces to home in.
        if (playAnimatorDiamond(parent, item->itemNumber, flyLayer, flyLayer) > 0) ++flights;
        break;
      case ClassType::Money:
        if (playAnimatorMoney(parent, item->itemNumber, flyLayer) > 0) ++flights;
        break;
      case ClassType::Border:
        // itemNumber is not used for borders: one entry gives one reveal.
        if (auto row = rowOf<Border>(item->itemId))
          if (playAnimatorBorder(row, parent, flyLayer)) ++flights;
        break;
      default: break;
    }
  }
  return flights;
}

}  // namespace RewardFlightLauncher
