// Currency counters and reward flights on the headless clock: the counting
// step table, the energy countdown over different frame lengths, the pulses of
// a counting counter, piece counts and landing of flights, and the launch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/counters/CurrencyControllers.h"
#include "app/counters/CurrencyCounting.h"
#include "app/counters/EnergyGameCurrencyController.h"
#include "app/counters/RewardFlights.h"
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace {

using CurrencyCounting::EnergyCountdown;
using CurrencyCounting::nextShown;

// Every value a counter shows on its way from `shown` to `real`.
std::vector<int> walk(int real, int shown, int step) {
  // Feeds each shown value back into nextShown until it equals the real one. The limit of 1000
  // turns a step that never arrives into a failed comparison instead of a hang; equal start and
  // end give an empty list.
  std::vector<int> seen;
  for (int guard = 0; shown != real && guard < 1000; ++guard) seen.push_back(shown = nextShown(real, shown, step));
  return seen;
}

// From 5 to 12 by 2 the fourth step would reach 13 and is cut to 12; from 30 to 41 by 7 the second
// would reach 44 and is cut to 41. A step of 0 still moves by 1, otherwise 0 to 2 would never
// arrive.
TEST(CurrencyCountingTest, EveryStepArrivesWithoutOvershoot) {
  const struct {
    int from, to, step;
    std::vector<int> shown;
  } cases[] = {
      {95, 100, 1, {96, 97, 98, 99, 100}},
      {10, 40, 10, {20, 30, 40}},
      {5, 12, 2, {7, 9, 11, 12}},  // values up to 20 no longer pass the real one
      {0, 2, 0, {1, 2}},           // a reward of 1 or 2 sets the step 0
      {18, 19, 0, {19}},
      {30, 41, 7, {37, 41}},
      {50, 30, 10, {30}},  // a fall is shown at once
      {0, 2147483647, 2147483647, {2147483647}},
  };
  for (const auto& c : cases) EXPECT_EQ(walk(c.to, c.from, c.step), c.shown) << c.from << "->" << c.to;
}

// Runs the countdown through two periods of 310 s, so that the restart after the first is measured
// as well as the start value. The tolerance is one frame, since a period can only be noticed as
// over when a frame advances it, plus 0.05 s for float rounding.
TEST(CurrencyCountingTest, TheEnergyCountdownLastsItsSecondsWhateverTheFrameLength) {
  for (float dt : {1.f / 60.f, 1.f / 30.f, 0.02f, 0.1f, 0.5f, 2.5f}) {
    EnergyCountdown c;
    c.timecount = 310;
    double elapsed = 0;
    std::vector<double> dueAt;
    // Two periods take 620 s, which is 37200 frames at 1/60 s, so the frame limit is reached only
    // if the countdown fails to come due.
    for (int frame = 0; frame < 200000 && dueAt.size() < 2; ++frame) {
      elapsed += dt;
      if (c.advance(dt, 310)) dueAt.push_back(elapsed);
    }
    ASSERT_EQ(dueAt.size(), 2u) << dt;
    EXPECT_NEAR(dueAt[0], 310.0, dt + 0.05) << dt;
    EXPECT_NEAR(dueAt[1] - dueAt[0], 310.0, dt + 0.05) << dt;
  }
}

class CountersTest : public shelltest::ShellTest {
 protected:
  // The game scene is registered with an empty builder so that a launch can load it. The energy of
  // 25 equals the maximum, so an energy counter has nothing to ask for unless a test lowers it.
  void SetUp() override {
    ShellTest::SetUp();
    engine::SceneRegistry::shared().add(static_cast<int>(NSSceneType::CoreGame), "CoreGame", [] {});
    gm_ = startedGameManager();
    gm_->playerData = std::make_shared<PlayerData>();
    gm_->playerData->money = 95;
    gm_->playerData->diamond = 10;
    gm_->playerData->energy = 25;
  }
  template <class C>
  C* counter(const char* name, engine::Transform* parent = nullptr) {
    // As a template builds it: the fields are set before the counter is first enabled.
    auto* obj = engine::SceneObject::create(name, parent);
    obj->setActive(false);
    auto* c = obj->addComponent<C>();
    c->text_ = engine::SceneObject::create("text", &obj->transform())->addComponent<engine::Text>();
    c->icon_ = engine::SceneObject::create("icon", &obj->transform())->addComponent<engine::Image>();
    obj->setActive(true);
    return c;
  }
  GameManager* gm_ = nullptr;
};

TEST_F(CountersTest, MoneyCountsOneValuePerPulse) {
  auto* money = counter<MoneyGameCurrencyController>("money");
  frame();
  EXPECT_EQ(money->text_->text(), "95");  // enabled: shown at once, no counting
  gm_->playerData->money = 100;
  // The list starts empty, so the first frame's text is recorded whatever it is: 96 must be on
  // show in the first frame after the raise, or 95 would head the list. After that a text is added
  // only when it changes, since a value may stay for several frames.
  std::vector<std::string> shown;
  for (int i = 0; i < 200 && shown.size() < 5; ++i) {
    frame();
    if (shown.empty() || shown.back() != money->text_->text()) shown.push_back(money->text_->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"96", "97", "98", "99", "100"}));
  gm_->playerData->money = 40;  // a purchase: shown in one step once the last pulse has ended
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(money->text_->text(), "40");
}

TEST_F(CountersTest, EnergyAtTheMaximumIsGreenAndAsksNothing) {
  auto* energy = counter<EnergyGameCurrencyController>("energy");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(energy->text_->text(), "<color=#00ff00>25</color>/25");
  EXPECT_EQ(energy->requestsStarted(), 0);
  gm_->playerData->energy = 20;
  frame();
  EXPECT_EQ(energy->text_->text(), "<color=#ffffff>20</color>/25");
}

// For these counts the step is a third, rounded down: 21 gives 7, 101 gives 33, and 1 gives 0,
// which the counting takes as a step of 1.
TEST(RewardFlightsTest, PieceCountsAndSteps) {
  const struct {
    int count, diamonds, coins, step;
  } cases[] = {{-3, 0, 0, -1},  {0, 0, 0, 0},      {1, 1, 20, 0},      {5, 5, 20, 1},
               {21, 35, 20, 7}, {101, 50, 35, 33}, {1001, 60, 50, 333}};
  for (const auto& c : cases) {
    EXPECT_EQ(RewardFlights::diamondPieces(c.count), c.diamonds) << c.count;
    EXPECT_EQ(RewardFlights::moneyPieces(c.count), c.coins) << c.count;
    // The step column of the first two rows is a filler: no step is asked for a count that
    // launches nothing.
    if (c.count > 0) {
      EXPECT_EQ(RewardFlights::countingStep(c.count), c.step) << c.count;
    }
  }
}

TEST_F(CountersTest, DiamondsLandOnTheCounterUnderAnotherParentAndGo) {
  auto* hud = engine::SceneObject::create("hud");
  hud->transform().setLocalPosition({300.f, 200.f, 0.f});
  auto* diamond = counter<DiamondGameCurrencyController>("diamond", &hud->transform());
  diamond->transform().setLocalPosition({40.f, 10.f, 0.f});
  auto* board = engine::SceneObject::create("board");
  board->transform().setLocalPosition({-50.f, -20.f, 0.f});
  auto* layer = engine::SceneObject::create("layer");
  layer->transform().setLocalPosition({5.f, 5.f, 0.f});

  EXPECT_EQ(RewardFlightLauncher::playAnimatorDiamond(&board->transform(), 0, &hud->transform(), &layer->transform()),
            0);
  EXPECT_EQ(layer->transform().childCount(), 0);
  const int pieces =
      RewardFlightLauncher::playAnimatorDiamond(&board->transform(), 3, &hud->transform(), &layer->transform());
  ASSERT_EQ(pieces, 3);
  EXPECT_EQ(gm_->addDiamondNumber, 1);
  ASSERT_EQ(layer->transform().childCount(), 3);
  // Just before the first landing all three fly; each lands at its own time and is gone.
  engine_->runFrames(static_cast<int>(RewardFlights::landingTime(0, 0.01f) / 0.02f) - 2, 0.02f);
  EXPECT_EQ(layer->transform().childCount(), 3);
  // Counts the last piece's whole flight again from here, although part of it has already run, and
  // adds four frames, so the third piece has landed and been removed by then.
  engine_->runFrames(static_cast<int>(std::ceil(RewardFlights::landingTime(2, 0.01f) / 0.02f)) + 4, 0.02f);
  EXPECT_EQ(layer->transform().childCount(), 0);
}

// Without an energy counter under the root there is nowhere to fly from, so the launch returns
// null and changes the scene level within the call; no frame runs before the check.
TEST_F(CountersTest, ALaunchWithoutAnEnergyCounterStartsTheGameAtOnce) {
  auto* root = engine::SceneObject::create("lobby");
  EXPECT_EQ(RewardFlightLauncher::playAnimatorEnergy(&root->transform(), &root->transform()), nullptr);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::CoreGame);
}

TEST_F(CountersTest, TheLaunchFliesFromTheCounterAndThenLoadsTheGame) {
  auto* root = engine::SceneObject::create("lobby");
  auto* energy = counter<EnergyGameCurrencyController>("energy", &root->transform());
  energy->transform().setLocalPosition({100.f, 50.f, 0.f});
  auto* button = engine::SceneObject::create("start", &root->transform());
  button->transform().setLocalPosition({-20.f, -200.f, 0.f});
  FlyEnergy* fly = RewardFlightLauncher::playAnimatorEnergy(&root->transform(), &button->transform());
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->transform().localPosition().x, 100.f);
  // The load waits for the flight: right after the call the level is not yet CoreGame, and the 40
  // frames of 0.02 s below give it 0.8 s to get there.
  EXPECT_NE(gm_->CurrentSceneLevel(), NSSceneType::CoreGame);
  engine_->runFrames(40, 0.02f);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::CoreGame);
}

}  // namespace
