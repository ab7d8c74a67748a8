// Consumable, border, star and play-token flights and the reward list by class
// type on the headless clock; the energy counter's request with the real record.
#include <gtest/gtest.h>

#include "app/counters/ActivityTimesGameCurrencyController.h"
#include "app/counters/CurrencyControllers.h"
#include "app/counters/EnergyGameCurrencyController.h"
#include "app/counters/RewardFlights.h"
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "tests/app/progress/ScriptedGameServer.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace {

using nlohmann::json;

constexpr float dt = 0.02f;

// Rounds to the nearest whole frame; plain truncation could lose one when the float quotient falls
// just short, for example 0.6 s must give 30 frames and not 29.
int steps(float seconds) { return static_cast<int>(seconds / dt + 0.5f); }

class FlightsTest : public shelltest::ShellTest {
 protected:
  // The two game scenes get empty builders, because a launch loads one of them. board_ stands away
  // from the origin, so a flight that starts there can be told from one that starts at the zero
  // point of the layer or the world.
  void SetUp() override {
    ShellTest::SetUp();
    for (auto s : {NSSceneType::CoreGame, NSSceneType::SingleGame})
      engine::SceneRegistry::shared().add(static_cast<int>(s), NSEnumName(s), [] {});
    gm_ = startedGameManager();
    gm_->playerData = std::make_shared<PlayerData>();
    gm_->playerData->energy = 25;
    layer_ = &engine::SceneObject::create("layer")->transform();
    board_ = &engine::SceneObject::create("board")->transform();
    board_->setLocalPosition({-60.f, 40.f, 0.f});
  }
  void seconds(float s) { engine_->runFrames(steps(s), dt); }
  template <class C>
  C* counter(const char* name, engine::Transform* parent) {
    auto* obj = engine::SceneObject::create(name, parent);
    // Inactive while it is built, so that the counter is first enabled with text_ and icon_
    // already set.
    obj->setActive(false);
    auto* c = obj->addComponent<C>();
    c->text_ = engine::SceneObject::create("text", &obj->transform())->addComponent<engine::Text>();
    c->icon_ = engine::SceneObject::create("icon", &obj->transform())->addComponent<engine::Image>();
    obj->setActive(true);
    return c;
  }
  // An activity counter with `images` play images side by side.
  template <class C>
  C* playCounter(engine::Transform* parent, int images) {
    // counter() has already enabled the component when it returns, so hps_ is still empty during
    // that first enabling and is filled only afterwards.
    C* c = counter<C>("plays", parent);
    c->transform().setLocalPosition({200.f, 300.f, 0.f});
    engine::Transform& ct = c->transform();
    for (int i = 0; i < images; ++i) {
      engine::SceneObject* hp = engine::SceneObject::create("hp", &ct);
      auto* img = hp->addComponent<engine::Image>();
      img->transform().setLocalPosition({30.f * static_cast<float>(i), 0.f, 0.f});
      c->hps_.push_back(img);
    }
    return c;
  }
  GameManager* gm_ = nullptr;
  engine::Transform* layer_ = nullptr;
  engine::Transform* board_ = nullptr;
};

TEST_F(FlightsTest, ConsumableIconsLandOneTenthOfASecondApart) {
  auto alien = NSEntityFactory::create<ConsumeItem>(3);
  EXPECT_EQ(RewardFlightLauncher::playAnimatorConsumeItem(alien, board_, 0, layer_), 0);
  EXPECT_EQ(layer_->childCount(), 0);
  ASSERT_EQ(RewardFlightLauncher::playAnimatorConsumeItem(alien, board_, 3, layer_), 3);
  ASSERT_EQ(layer_->childCount(), 3);
  EXPECT_EQ(board_->childCount(), 0);
  // Landings at 0.65, 0.75 and 0.85 s.
  const std::pair<float, int> left[] = {{0.6f, 3}, {0.1f, 2}, {0.1f, 1}, {0.1f, 0}};
  // The waits add up to 0.6, 0.7, 0.8 and 0.9 s, each 0.05 s away from the nearest landing, so a
  // frame of rounding either way does not change the count.
  for (auto [wait, count] : left) {
    seconds(wait);
    EXPECT_EQ(layer_->childCount(), count) << "after " << wait;
  }
}

TEST_F(FlightsTest, ACapItemIconIsShownSmaller) {
  auto cap = std::make_shared<ConsumeItem>();
  cap->itemType = ItemType::Cap;
  RewardFlightLauncher::playAnimatorConsumeItem(cap, board_, 1, layer_);
  auto* fly = layer_->child(0)->object().getComponent<FlyConsumeItem>();
  ASSERT_NE(fly, nullptr);
  EXPECT_FLOAT_EQ(fly->itemImg_->transform().localScale().x, 0.63f);
}

TEST_F(FlightsTest, TheBorderStaysUntilItsCloseButtonIsTapped) {
  FlyBorder* fly = RewardFlightLauncher::playAnimatorBorder(NSEntityFactory::create<Border>(2), board_, layer_);
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->border_->id(), 2);
  // The reveal is destroyed after the close tap, so its end is read through a handle that turns
  // null; the raw pointer must not be used after that.
  engine::Handle<FlyBorder> handle(fly);
  seconds(3.4f);
  EXPECT_FALSE(fly->closeButton_->object().activeSelf());
  seconds(0.2f);
  ASSERT_TRUE(fly->closeButton_->object().activeSelf());
  EXPECT_EQ(fly->transform().localPosition().x, 0.f);  // revealed in the middle
  seconds(5.f);
  ASSERT_TRUE(handle.get());  // it waits for the player
  fly->closeButton_->press();
  // The tap hides the button and the effect within the call, before any frame runs; the object
  // itself goes within the next 0.3 s.
  EXPECT_FALSE(fly->closeButton_->object().activeSelf());
  EXPECT_FALSE(fly->fx_->activeSelf());
  seconds(0.3f);
  EXPECT_FALSE(handle.get());
}

TEST_F(FlightsTest, TheStarLandsOnTheStarCounterUnderAnotherParent) {
  auto* hud = engine::SceneObject::create("hud");
  hud->transform().setLocalPosition({100.f, 100.f, 0.f});
  auto* star = counter<StarGameCurrencyController>("star", &hud->transform());
  star->transform().setLocalPosition({20.f, -10.f, 0.f});
  FlyStar* fly = RewardFlightLauncher::playAnimatorStar(board_, &hud->transform());
  ASSERT_NE(fly, nullptr);
  engine::Handle<FlyStar> handle(fly);
  // The landing falls between 1.4 and 1.55 s, so the star is checked close to its end, while it
  // still exists.
  seconds(1.4f);
  ASSERT_TRUE(handle.get());
  // On its last stretch from where it was opened (-60, 40) straight toward the counter (120, 90).
  const engine::Vector3 p = fly->transform().position();
  // Share of the way covered in x, out of 120 - (-60) = 180; y must then match the same share of
  // 90 - 40 = 50. At x = 30 the share is 0.5 and y must be 65. A star aimed at the counter's local
  // (20, -10) would sink below y = 40 and miss this line.
  const float along = (p.x + 60.f) / 180.f;
  EXPECT_GT(along, 0.3f);
  EXPECT_LT(along, 1.f);
  EXPECT_NEAR(p.y, 40.f + along * 50.f, 1e-2f);
  seconds(0.15f);
  EXPECT_FALSE(handle.get());
}

TEST_F(FlightsTest, APlayTokenStartsOnTheFirstUnlitImageAndLoadsItsScene) {
  // One kind of play: its launch, the counter built under the lobby, and the scene the flight must
  // load.
  struct Case {
    const char* name;
    std::function<FlyActivityTimes*(engine::Transform*, engine::Transform*)> launch;
    std::function<void(engine::Transform*)> makeCounter;
    NSSceneType scene;
  };
  const Case cases[] = {
      {"arcade", RewardFlightLauncher::playAnimatorActivityArcadeTimes,
       [this](engine::Transform* p) {
         playCounter<ActivityChallengeTimesGameCurrencyController>(p, 5);  // not an arcade counter
         playCounter<ActivityArcadeTimesGameCurrencyController>(p, 5);
       },
       NSSceneType::CoreGame},
      {"memory", RewardFlightLauncher::playAnimatorActivityMemoryTimes,
       [this](engine::Transform* p) { playCounter<ActivityMemoryTimesGameCurrencyController>(p, 5); },
       NSSceneType::CoreGame},
      {"challenge", RewardFlightLauncher::playAnimatorActivityChallengeTimes,
       [this](engine::Transform* p) { playCounter<ActivityChallengeTimesGameCurrencyController>(p, 5); },
       NSSceneType::SingleGame},
  };
  for (const Case& c : cases) {
    // Put back to Community in each case, since arcade and memory both end in CoreGame and the
    // second would otherwise start there already.
    gm_->setCurrentSceneLevel(NSSceneType::Community);
    // A count of 2 lights images 0 and 1, so the token must start from index 2. All three counts
    // are equal, so the same expected position serves each kind.
    gm_->playerData->activityArcadeTimes = gm_->playerData->activityChallengeRoundTimes =
        gm_->playerData->activityMemoryTimes = 2;
    // Loading the scene takes every object of the last case with it.
    auto* lobby = engine::SceneObject::create("lobby");
    auto* start = engine::SceneObject::create("start");
    c.makeCounter(&lobby->transform());
    FlyActivityTimes* fly = c.launch(&lobby->transform(), &start->transform());
    ASSERT_NE(fly, nullptr) << c.name;
    // Image 2 of the counter at (200, 300): the third image, 60 to the right.
    EXPECT_NEAR(fly->transform().position().x, 260.f, 1e-3f) << c.name;
    EXPECT_NEAR(fly->transform().position().y, 300.f, 1e-3f) << c.name;
    // The scene must change between 0.4 and 0.6 s: a launch that loaded at once, or never, fails
    // one of the two checks.
    seconds(0.4f);
    EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community) << c.name;
    seconds(0.2f);
    EXPECT_EQ(gm_->CurrentSceneLevel(), c.scene) << c.name;
    frame();
  }
}

TEST_F(FlightsTest, APlayTokenWithEveryImageLitStartsAtTheOriginAndNoCounterStartsAtOnce) {
  auto* lobby = engine::SceneObject::create("lobby");
  // The lobby is moved off the origin so that a start at the world's zero differs from one at the
  // lobby's own. Five plays light all five images, so index 5 has no image to start from.
  lobby->transform().setLocalPosition({10.f, 10.f, 0.f});
  gm_->playerData->activityArcadeTimes = 5;
  playCounter<ActivityArcadeTimesGameCurrencyController>(&lobby->transform(), 5);
  FlyActivityTimes* fly = RewardFlightLauncher::playAnimatorActivityArcadeTimes(&lobby->transform(), board_);
  ASSERT_NE(fly, nullptr);
  EXPECT_NEAR(fly->transform().position().x, 0.f, 1e-3f);
  EXPECT_NEAR(fly->transform().position().y, 0.f, 1e-3f);

  // The level is reset, then read right after the call with no frame between: without a counter
  // the launch changes it itself.
  gm_->setCurrentSceneLevel(NSSceneType::Community);
  auto* empty = engine::SceneObject::create("empty");
  EXPECT_EQ(RewardFlightLauncher::playAnimatorActivityChallengeTimes(&empty->transform(), board_), nullptr);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::SingleGame);
}

TEST_F(FlightsTest, ARewardListFliesEachKindItsOwnWay) {
  auto item = [](int id, ClassType type, int n) {
    auto i = std::make_shared<Item>();
    i->itemId = id;
    i->classType = type;
    i->itemNumber = n;
    return i;
  };
  const std::vector<std::shared_ptr<Item>> items = {
      item(3, ClassType::ItemType, 2),    // two alien icons
      item(0, ClassType::Diamond, 21),    // 35 diamonds, step 7
      item(0, ClassType::Money, 5),       // 20 coins, step 1
      item(2, ClassType::Border, 1),      // one reveal
      item(0, ClassType::Energy, 5),      // no flight
      item(999, ClassType::ItemType, 1),  // no such item: logged, no flight
  };
  // The result counts the items that flew, not their pieces: the 58 children of the layer come
  // from 4 items.
  EXPECT_EQ(RewardFlightLauncher::playRewardItems(items, board_, layer_), 4);
  EXPECT_EQ(layer_->childCount(), 2 + 35 + 20 + 1);
  // 21 / 3 = 7 and 5 / 3 = 1, rounded down; both steps are set although no diamond or money
  // counter exists here.
  EXPECT_EQ(gm_->addDiamondNumber, 7);
  EXPECT_EQ(gm_->addMoneyNumber, 1);
  EXPECT_TRUE(log_.contains("999"));
  // Long enough for the icons, diamonds and coins to land, but well short of the time at which a
  // border shows its close button.
  seconds(1.5f);
  EXPECT_EQ(layer_->childCount(), 1);  // only the border waits for its close tap
}

TEST_F(FlightsTest, TheEnergyCounterAsksTheServerAndShowsItsAnswer) {
  int energy = 22;
  // The script captures energy by reference, so the test changes the server's answer by assigning
  // it; a negative value makes it refuse with status 500.
  progresstest::ScriptedGameServer server([&](const std::string&, const json&) {
    if (energy < 0) return progresstest::ScriptedReply{500, {}};
    return progresstest::ScriptedReply{200, {{"energy", energy}}};
  });
  gm_->playerData->energy = 20;
  auto* c = counter<EnergyGameCurrencyController>("energy", nullptr);
  ASSERT_TRUE(engine_->runUntil([&] { return gm_->playerData->energy == 22; }, 300, dt));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].route, "game.playerHandler.getEnergy");
  frame();
  EXPECT_EQ(c->text_->text(), "<color=#ffffff>22</color>/25");

  energy = -1;  // a refusal changes nothing
  // Switching the counter off and on makes it ask again although the energy has not changed.
  c->object().setActive(false);
  c->object().setActive(true);
  ASSERT_TRUE(engine_->runUntil([&] { return server.requests().size() == 2; }, 300, dt));
  // The wait above ends when the server has the request; these frames let the refusal come back
  // before the energy is checked.
  engine_->runFrames(5, dt);
  EXPECT_EQ(gm_->playerData->energy, 22);
  EXPECT_EQ(c->requestsStarted(), 2);
}

}  // namespace
