// The boards around the end of a round in the board-game scene: the banners'
// routing and timing, the stars of the result board, the exits and their
// hand-over, the out-of-steps offer against a scripted server, the no-move
// question and the pause board.
#include <gtest/gtest.h>

#include "app/net/ReplyRecords.h"
#include "app/records/ConsumeItems.h"
#include "app/records/LocalRecords.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/HudButtons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoad.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSTableReader.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "rounds/activity/BoardActivityRoundOver.h"
#include "rounds/banners/RoundBanners.h"
#include "rounds/offers/BoardGameOverBuySteps.h"
#include "rounds/offers/BoardNoMoveConfirm.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/pause/BoardRoundPause.h"
#include "tests/app/progress/ScriptedGameServer.h"
#include "tests/rounds/roundend/RoundEndFixture.h"

using nlohmann::json;
using progresstest::ScriptedGameServer;
using progresstest::ScriptedReply;

namespace roundstest {
namespace {

// Null counts as not shown, so the result of a find or of a handle's get() can be passed straight
// in. The answer is the object's own activeSelf(); parents are not consulted here.
bool visible(const engine::SceneObject* o) { return o && o->activeSelf(); }
bool visible(const engine::Component* c) { return c && c->object().activeSelf(); }
template <class T>
bool shown(const engine::Handle<T>& h) {
  // T picks the overload: a handle to a button, a text or another component is judged by the
  // object that component sits on.
  return visible(h.get());
}

// Puts a passed but uncollected result straight into the in-memory map, without saving it to the
// preference store. The map is keyed by round, so a second call for the same round replaces the
// first. The score follows the stars: 2 stars give 2000, none gives 0.
void addPending(GameManager* gm, int round, int star) {
  auto r = std::make_shared<RoundData>();
  r->round = round;
  r->star = star;
  r->score = 1000.f * static_cast<float>(star);
  r->state = RoundState::PassedNotCollect;
  gm->playerData->localRoundDatas[round] = r;
}

// A scene numbered as the adventure lobby that builds nothing, so an exit's scene load can run.
void registerEmptyLobby() {
  // The builder is an empty lambda: the tests only ask which scene became active, so nothing of
  // the real lobby has to be built.
  engine::SceneRegistry::shared().add(static_cast<int>(NSSceneType::Community), "Community", [] {});
}

// ------------------------------------------------------------------ banners

struct BannerCase {
  // Type name handed to the canvas, which opens the banner by that string.
  const char* banner;
  RoundType type;
  const char* opens;     // the follow-up board
  const char* headline;  // the result board's form
  // Whether the background music has stopped by the time the follow-up board is open.
  bool stopsMusic;
};

class BannerRoutingTest : public RoundEndTest, public ::testing::WithParamInterface<BannerCase> {};

// Starts the music, opens the banner by name and steps until it has followed up. Only then does it
// check the elapsed steps, the sounds, the board that opened with its headline, and the music.
TEST_P(BannerRoutingTest, FollowsUpAfterTwoSecondsWithTheBoardOfItsRoundType) {
  const BannerCase& c = GetParam();
  makeRound(c.type, 5);
  gm_->playBackgroudMusic("Audio/bg");
  ASSERT_TRUE(gm_->backgroudMusic->isPlaying());
  // Cleared before the banner is shown, so that a sound played on opening is counted as well.
  engine::AudioLog::clear();
  ASSERT_NE(canvas()->show(std::string_view(c.banner)), nullptr);

  // The follow-up comes in the fixed step at which 2 s have passed, not before.
  int stepsRun = 0;
  auto* banner = find<BoardRoundBanner>();
  // The cap of 200 steps ends the loop when a banner never follows up; the upper bound on the step
  // count below then fails instead of the test hanging.
  while (banner && !banner->followedUp() && stepsRun < 200) {
    steps(1);
    ++stepsRun;
    // Looked up afresh after each step, because the banner goes away once it has followed up and
    // the old pointer must not be read then.
    banner = find<BoardRoundBanner>();
  }
  EXPECT_GE(stepsRun, stepsOf(2.f));
  // Two steps of slack over the exact count; the lower bound has none, so a follow-up that comes
  // early fails.
  EXPECT_LE(stepsRun, stepsOf(2.f) + 2);
  EXPECT_EQ(count<BoardRoundBanner>(), 0);
  // The memory activity's failure form plays the no-move sound once more.
  const bool failedActivity =
      std::string(c.opens) == "BoardActivityRoundOver" && std::string(c.banner) == "BoardRoundGameOver";
  // The count covers everything since the log was cleared: one sound for the banner itself, plus a
  // second no-move sound when the activity board opens in its failure form.
  EXPECT_EQ(played(std::string(c.banner) == "BoardRoundGoal" ? "Audio/goalround" : "Audio/no_move"),
            failedActivity ? 2 : 1);

  if (std::string(c.opens) == "BoardRoundOver") {
    auto* over = find<BoardRoundOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->text_->text(), c.headline);
  } else {
    EXPECT_EQ(find<BoardRoundOver>(), nullptr);
    auto* over = find<BoardActivityRoundOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->text_->text(), c.headline);
  }
  EXPECT_EQ(gm_->backgroudMusic->isPlaying(), !c.stopsMusic);
}

// ActivityMemory leads to the activity board after the goal and game-over banners, but both
// no-move rows expect the ordinary result board whatever the round type. The no-move rows are also
// the ones that leave the music playing.
INSTANTIATE_TEST_SUITE_P(
    Banners, BannerRoutingTest,
    ::testing::Values(
        BannerCase{"BoardRoundGoal", RoundType::AnyCap, "BoardRoundOver", "通关成功", true},
        BannerCase{"BoardRoundGoal", RoundType::Ice, "BoardRoundOver", "通关成功", true},
        BannerCase{"BoardRoundGoal", RoundType::ActivityMemory, "BoardActivityRoundOver", "通关成功", true},
        BannerCase{"BoardRoundGameOver", RoundType::AnyCap, "BoardRoundOver", "通关失败", true},
        BannerCase{"BoardRoundGameOver", RoundType::ActivityMemory, "BoardActivityRoundOver", "通关失败", true},
        BannerCase{"BoardRoundNoMove", RoundType::AnyCap, "BoardRoundOver", "通关失败\n没有可以移动的", false},
        BannerCase{"BoardRoundNoMove", RoundType::ActivityMemory, "BoardRoundOver", "通关失败\n没有可以移动的", false}),
    [](const auto& info) {
      // The same banner occurs with several round types, so the type's number is appended to keep
      // the case names unique. Only letters, digits and underscores are used, as GoogleTest
      // requires of parameter names.
      return std::string(info.param.banner) + "_roundType" + std::to_string(static_cast<int>(info.param.type));
    });

TEST_F(RoundEndTest, GoalBannerPopsInAndFadesOut) {
  auto* goal = canvas()->show<BoardRoundGoal>();
  ASSERT_NE(goal, nullptr);
  steps(1);
  // One step into the pop-in the background is still below half size; 0.6 s later it must have
  // settled at exactly full scale.
  EXPECT_LT(goal->roundBG_->transform().localScale().x, 0.5f);
  seconds(0.6f);
  EXPECT_FLOAT_EQ(goal->roundBG_->transform().localScale().x, 1.f);
}

// ------------------------------------------------------------------ the result board

struct StarCase {
  int star;
  // Whether the swing object is shown and animated at the end; in the table this goes with three
  // stars only.
  bool light;
};

class StarScheduleTest : public RoundEndTest, public ::testing::WithParamInterface<StarCase> {};

// Samples the board after each fixed step and notes when a star's scale first leaves zero and when
// a star sound is added. The recorded times are then compared with the board's own interval and
// pop duration.
TEST_P(StarScheduleTest, StarsComeEveryFourTenthsOfASecond) {
  const StarCase& c = GetParam();
  // Answers whatever the board sends after Succeed() with a default reply; the requests themselves
  // are not looked at here.
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  addPending(gm_, 5, c.star);
  auto* over = canvas()->showScale<BoardRoundOver>();
  ASSERT_NE(over, nullptr);
  over->Succeed();
  engine::AudioLog::clear();
  // When each star begins to pop in, and when its sound plays.
  std::vector<float> pops(3, -1.f), sounds;
  // Two seconds leave room for the last star: with an interval of 0.4 s the third is due at 1.2 s
  // and still has to finish its pop.
  for (int i = 1; i <= stepsOf(2.f); ++i) {
    const int before = played("Audio/get_star");
    steps(1);
    const float t = static_cast<float>(i) * boardtest::kStep;
    // Adds one entry per step however many sounds that step played, so two stars sounding together
    // would leave the list short and fail the size check.
    if (played("Audio/get_star") > before) sounds.push_back(t);
    for (int s = 0; s < 3; ++s)
      if (pops[s] < 0.f && over->stars_[s]->transform().localScale().x > 0.f) pops[s] = t;
  }
  // Must be fatal: the loop below indexes sounds by star and would read past the end if fewer had
  // been heard.
  ASSERT_EQ(static_cast<int>(sounds.size()), c.star);
  for (int s = 0; s < 3; ++s) {
    if (s < c.star) {
      EXPECT_NEAR(pops[s], BoardRoundOver::StarInterval * static_cast<float>(s + 1), 0.07f) << "star " << s;
      // The sound belongs to the end of the pop, not its start, so it trails the first growth by
      // the pop duration.
      EXPECT_NEAR(sounds[s] - pops[s], BoardRoundOver::StarPopDuration, 0.07f) << "star " << s;
    } else {
      EXPECT_LT(pops[s], 0.f) << "star " << s;
    }
    EXPECT_EQ(shown(over->starsFX_[s]), s < c.star) << s;
    EXPECT_FLOAT_EQ(over->stars_[s]->transform().localScale().x, s < c.star ? 1.f : 0.f) << s;
  }
  EXPECT_EQ(shown(over->swing_), c.light);
  if (c.light) {
    EXPECT_GT(TransformExtend::numberOfRunningActions(&over->swing_->transform()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Stars, StarScheduleTest,
                         ::testing::Values(StarCase{3, true}, StarCase{1, false}, StarCase{0, false}),
                         [](const auto& info) { return "stars_" + std::to_string(info.param.star); });

// With no result stored for the round there are no stars to award. The swing object is visible as
// in the three-star case, but nothing animates it; the action count is what tells the two apart.
TEST_F(RoundEndTest, SuccessWithoutAPendingEntryShowsOnlyTheHeadline) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  auto* over = canvas()->showScale<BoardRoundOver>();
  over->Succeed();
  seconds(1.5f);
  EXPECT_EQ(played("Audio/get_star"), 0);
  EXPECT_TRUE(shown(over->swing_));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&over->swing_->transform()), 0);
}

TEST_F(RoundEndTest, FailureFormsOfferRestartAndCloseAndUploadNothing) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  // A result is waiting on purpose: without it the check that nothing was uploaded would hold
  // trivially. At the end the entry must still be in the map.
  addPending(gm_, 4, 2);
  for (bool noMove : {false, true}) {
    auto* over = canvas()->showScale<BoardRoundOver>();
    noMove ? over->NoMove() : over->Failed();
    steps(5);
    EXPECT_FALSE(shown(over->nextRoundButton_));
    EXPECT_TRUE(shown(over->restartButton_));
    EXPECT_FALSE(shown(over->returnButton_));
    EXPECT_TRUE(shown(over->closeButton_));
    EXPECT_FALSE(shown(over->swing_));
    // Removed at once so that the second form is opened and judged without the first board still
    // on the canvas.
    engine::SceneObject::destroyImmediate(&over->object());
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(gm_->playerData->localRoundDatas.size(), 1u);
}

// Calls a static rule with plain numbers, so neither a scene nor the round fixture is needed.
TEST(RoundOverExits, NextRoundOnlyForTheNewestPassedRoundBelowTheLast) {
  struct Case {
    int inPlay, playerRound;
    bool next;
  };
  // Round 3 with the player at 7 is a replay of an older round, so no next round is offered. 1600
  // is the last round and has no successor, while 1599 still leads on to 1600.
  for (const Case& c : {Case{7, 7, true}, Case{3, 7, false}, Case{1600, 1600, false}, Case{1599, 1599, true}})
    EXPECT_EQ(BoardRoundOver::offersNextRound(c.inPlay, c.playerRound), c.next) << c.inPlay << " " << c.playerRound;
}

struct ExitCase {
  const char* name;
  // The handler is called directly through this pointer rather than by pressing a button, because
  // the failure form used by the test hides the next-round button.
  void (BoardRoundOver::*click)();
  // The round left on the game manager for the lobby: 6 after next, 5 after restart, and 0 when
  // the board is just closed.
  int gameRound;
  bool startNew, restart;
};

class RoundOverHandOverTest : public RoundEndTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(RoundOverHandOverTest, EveryExitSetsTheHandOverAndLoadsTheLobby) {
  const ExitCase& c = GetParam();
  // Has to be registered before the click, since the click asks for this scene to be loaded.
  registerEmptyLobby();
  // Set beforehand so that its clearing can be seen. It is checked only for the two exits that
  // start a round, not for close.
  gm_->isLoadingData = true;
  auto* over = canvas()->showScale<BoardRoundOver>();
  over->Failed();
  steps(1);
  (over->*c.click)();
  EXPECT_EQ(gm_->gameRound, c.gameRound);
  EXPECT_EQ(gm_->isStartNewRound, c.startNew);
  EXPECT_EQ(gm_->isReStartRound, c.restart);
  if (c.startNew || c.restart) {
    EXPECT_FALSE(gm_->isLoadingData);
  }
  EXPECT_EQ(played("Audio/tap_button"), 1);
  // The flags are set during the click itself, but the active scene is read only after a step has
  // run.
  steps(1);
  EXPECT_EQ(harness_->engine().activeScene(), static_cast<int>(NSSceneType::Community));
}

INSTANTIATE_TEST_SUITE_P(Exits, RoundOverHandOverTest,
                         ::testing::Values(ExitCase{"next", &BoardRoundOver::nextRoundClick, 6, true, false},
                                           ExitCase{"restart", &BoardRoundOver::restartClick, 5, false, true},
                                           ExitCase{"close", &BoardRoundOver::closeClick, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ out of steps

class BuyStepsTest : public RoundEndTest {
 protected:
  void SetUp() override {
    RoundEndTest::SetUp();
    // Starting from zero lets the tests compare the steps after a use or a purchase directly with
    // the item's effectValue.
    game_->saveData->currentSteps = 0;
    steps_ = BoardGameOverBuySteps::stepsItem();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use steps_
    // without a null check.
    ASSERT_NE(steps_, nullptr);
  }
  // Sets the owned number by replacing the entry under the item's key. For 0 the entry stays in
  // the map with a count of zero instead of being absent.
  void own(int n) {
    auto item = std::make_shared<Item>();
    item->itemId = steps_->id();
    item->classType = ClassType::ItemType;
    item->itemNumber = n;
    gm_->playerData->serverItems[PlayerData::itemKey(steps_->id())] = item;
  }
  // Opens the board and runs one step before returning it. The pointer is plain and must not be
  // used after the board has closed.
  BoardGameOverBuySteps* open() {
    auto* b = canvas()->showScale<BoardGameOverBuySteps>();
    steps(1);
    return b;
  }
  // The record the board itself works on, so the counts it lowers can be read back through this
  // pointer.
  std::shared_ptr<ConsumeItem> steps_;
};

TEST_F(BuyStepsTest, OffersUseOrBuyByOwnership) {
  for (int owned : {0, 2}) {
    own(owned);
    auto* b = open();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(shown(b->useItemButton_), owned > 0);
    EXPECT_EQ(shown(b->buyItemButton_), owned == 0);
    EXPECT_EQ(b->priceTxt_->text(), std::to_string(steps_->price));
    engine::SceneObject::destroyImmediate(&b->object());
  }
}

TEST_F(BuyStepsTest, UseBuyAndGiveUpEachPlayTheTapSound) {
  // Refuses every request, so neither use nor buy can succeed and the tap sound is all that is
  // compared.
  ScriptedGameServer server([&](const std::string&, const json&) { return ScriptedReply{403}; });
  // Just enough diamonds for the buy case, which would otherwise take the recharge path.
  gm_->playerData->diamond = steps_->price;
  const struct {
    const char* what;
    int owned;
    engine::Handle<engine::Button> BoardGameOverBuySteps::*button;
  } cases[] = {{"use", 1, &BoardGameOverBuySteps::useItemButton_},
               {"buy", 0, &BoardGameOverBuySteps::buyItemButton_},
               {"give up", 0, &BoardGameOverBuySteps::closeButton_}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    own(c.owned);
    auto* b = open();
    engine::AudioLog::clear();
    (b->*c.button)->press();
    EXPECT_EQ(played("Audio/tap_button"), 1);
    seconds(0.2f);
    // Giving up closes the board by itself, while a refused use or buy leaves it open. The address
    // is compared first, so b is dereferenced only if it is still the open board.
    if (find<BoardGameOverBuySteps>() == b) engine::SceneObject::destroyImmediate(&b->object());
  }
}

TEST_F(BuyStepsTest, UseAddsTheStepsOnceLowersTheCountsAndCloses) {
  std::vector<std::string> masks;
  ScriptedGameServer server([&](const std::string&, const json&) {
    // Runs while the request is being answered, so it records whether the mask was already up at
    // that moment.
    masks.push_back(find<BoardMaskUseItem>() ? "mask" : "none");
    // Reports one item left, which fits the two owned below less the one used.
    return ScriptedReply{200, {{"items", json::array({{{"itemId", 1}, {"classType", 22}, {"itemNumber", 1}}})}}};
  });
  own(2);
  steps_->count = 3;
  steps_->currentNumber = 2;
  auto* b = open();
  b->useItemButton_->press();
  // The second press comes before any step has run and must be swallowed: a single request is
  // expected, and the steps are added once.
  b->useItemButton_->press();
  seconds(0.2f);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].route, "game.itemHandler.useItem");
  EXPECT_EQ(server.requests()[0].body["itemId"], steps_->id());
  EXPECT_EQ(server.requests()[0].body["classType"], 22);
  EXPECT_EQ(masks, std::vector<std::string>{"mask"});
  EXPECT_EQ(game_->saveData->currentSteps, steps_->effectValue);
  // The round was saved with its new steps before the board closed.
  const json saved = json::parse(engine::PreferenceStore::shared().getString("GameData_5"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  // The default of -1 makes a save without this field fail the comparison.
  EXPECT_EQ(saved.value("currentSteps", -1), steps_->effectValue);
  // One use lowers both counters of the item record by one: count from 3 to 2, currentNumber from
  // 2 to 1.
  EXPECT_EQ(steps_->count, 2);
  EXPECT_EQ(steps_->currentNumber, 1);
  EXPECT_EQ(gm_->playerData->serverItems.at(PlayerData::itemKey(1))->itemNumber, 1);
  EXPECT_EQ(find<BoardGameOverBuySteps>(), nullptr);
  EXPECT_EQ(find<BoardMaskUseItem>(), nullptr);
}

TEST_F(BuyStepsTest, BuyWithExactlyThePriceIsSent) {
  ScriptedGameServer server([&](const std::string&, const json&) { return ScriptedReply{200, {{"diamond", 0}}}; });
  // The boundary case: a balance equal to the price is enough. The next test, one diamond lower,
  // must send nothing.
  gm_->playerData->diamond = steps_->price;
  auto* b = open();
  b->buyItemButton_->press();
  seconds(0.2f);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].route, "game.itemHandler.buySteps");
  EXPECT_EQ(server.requests()[0].body["itemId"], steps_->id());
  EXPECT_EQ(game_->saveData->currentSteps, steps_->effectValue);
  EXPECT_EQ(gm_->playerData->diamond, 0);
  EXPECT_EQ(find<BoardGameOverBuySteps>(), nullptr);
}

TEST_F(BuyStepsTest, TooFewDiamondsShowTheToastAndTheRechargeBoard) {
  ScriptedGameServer server([&](const std::string&, const json&) { return ScriptedReply{}; });
  gm_->playerData->diamond = steps_->price - 1;
  auto* b = open();
  b->buyItemButton_->press();
  steps(2);
  EXPECT_TRUE(server.requests().empty());
  ASSERT_NE(canvas()->toast(), nullptr);
  EXPECT_TRUE(requested("BoardRecharge"));
  // Being short of diamonds does not end the offer: the same board stays open, with its flag unset
  // and no steps added.
  EXPECT_FALSE(b->isBuyOK);
  EXPECT_EQ(find<BoardGameOverBuySteps>(), b);
  EXPECT_EQ(game_->saveData->currentSteps, 0);
}

TEST_F(BuyStepsTest, ARefusalDropsTheMaskAndLeavesTheTappedButtonInert) {
  ScriptedGameServer server([&](const std::string&, const json&) { return ScriptedReply{403}; });
  own(1);
  auto* b = open();
  b->useItemButton_->press();
  seconds(0.2f);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(find<BoardMaskUseItem>(), nullptr);
  EXPECT_FALSE(b->useItemDoing);
  EXPECT_TRUE(b->isOK);
  // useItemDoing is already back to false and isOK is still true, yet this press must not send a
  // second request; the count stays at 1.
  b->useItemButton_->press();
  seconds(0.2f);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(game_->saveData->currentSteps, 0);
  // Giving up still works and ends the round.
  b->closeButton_->press();
  steps(1);
  EXPECT_EQ(find<BoardGameOverBuySteps>(), nullptr);
  EXPECT_NE(find<BoardRoundGameOver>(), nullptr);
}

TEST_F(BuyStepsTest, ATableWithoutAStepsItemOffersOnlyGivingUp) {
  engine::LogCapture log;
  // The cached tables must be dropped before the replacement is read, as the regular one was
  // already used in SetUp.
  NSTableReader::ReleaseAllCache();
  // The replacement has two heading lines and one data row, with id 2. That row is not a steps
  // item, so the board finds nothing to use or sell.
  NSEntityFactory::createBySource<ConsumeItem>(
      "Data/Tables/ConsumeItem",
      "id\teffectValue\tresId\titemType\tname\tmemo\tprice\tclassType\tuseNumber\tshopType\n"
      "编号\t效果\t图片\t类型\t名称\t说明\t价格\t货币\t使用次数\t商店\n2\t5\t2\t4\t能量瓶\t恢复5点能量\t10\t5\t1\t2\n");
  auto* b = open();
  EXPECT_FALSE(shown(b->useItemButton_));
  EXPECT_FALSE(shown(b->buyItemButton_));
  EXPECT_TRUE(shown(b->closeButton_));
  // The capture was started before the board opened, so it holds the message that names the table.
  EXPECT_TRUE(log.contains("ConsumeItem"));
}

// ------------------------------------------------------------------ no move

TEST_F(RoundEndTest, NoMoveQuitEndsTheRoundByItsType) {
  for (RoundType type : {RoundType::AnyCap, RoundType::ActivityArcade}) {
    // A new round for each pass also clears away the banner opened by the first one; otherwise the
    // arcade pass would find it and fail.
    makeRound(type, 5);
    auto* b = canvas()->showScale<BoardNoMoveConfirm>();
    steps(1);
    b->quitButton_->press();
    steps(1);
    EXPECT_EQ(find<BoardNoMoveConfirm>(), nullptr);
    // The arcade round ends through its time-up, any other through the no-move banner.
    EXPECT_EQ(find<BoardRoundNoMove>() != nullptr, type != RoundType::ActivityArcade) << static_cast<int>(type);
  }
}

TEST_F(RoundEndTest, NoMoveQuestionHoldsTheArcadeClockWhileOpen) {
  makeRound(RoundType::ActivityArcade, 20001);
  ActivityTimeText* clock = game_->activityTimeText.get();
  ASSERT_NE(clock, nullptr);
  clock->startCountTime();
  steps(1);
  // Confirms that the clock really runs first; without this the stopped clock seen below would
  // prove nothing.
  ASSERT_TRUE(clock->startime);
  auto* b = canvas()->showScale<BoardNoMoveConfirm>();
  steps(1);
  EXPECT_FALSE(clock->startime) << "stopped while the question is open";
  b->continueButton_->press();
  steps(1);
  EXPECT_TRUE(clock->startime) << "running again after continue";
}

TEST_F(RoundEndTest, ThePauseBoardOfAnArcadeRoundRestartsItsClockOnResume) {
  makeRound(RoundType::ActivityArcade, 20001);
  ActivityTimeText* clock = game_->activityTimeText.get();
  ASSERT_NE(clock, nullptr);
  clock->startCountTime();
  // Goes through the return button of the board scene instead of opening the pause board directly,
  // so stopping the clock is covered along with restarting it.
  auto* back = find<BtnReturn>();
  ASSERT_NE(back, nullptr);
  back->closeBtn->press();
  steps(1);
  EXPECT_FALSE(clock->startime);
  auto* p = find<BoardRoundPause>();
  ASSERT_NE(p, nullptr);
  // Tapping the black button resumes the round too: the board closes and the clock runs again.
  p->blackButton_->press();
  steps(1);
  EXPECT_TRUE(clock->startime);
  EXPECT_EQ(find<BoardRoundPause>(), nullptr);
}

TEST_F(RoundEndTest, NoMoveContinueClosesTheQuestionOnly) {
  auto* b = canvas()->showScale<BoardNoMoveConfirm>();
  steps(1);
  engine::AudioLog::clear();
  b->continueButton_->press();
  steps(1);
  EXPECT_EQ(find<BoardNoMoveConfirm>(), nullptr);
  EXPECT_EQ(find<BoardRoundNoMove>(), nullptr);
  // Unlike the buttons of the buy-steps board, continue makes no tap sound. The log was cleared
  // after the question had opened, so only the press counts.
  EXPECT_EQ(played("Audio/tap_button"), 0);
}

// ------------------------------------------------------------------ pause

TEST_F(RoundEndTest, PauseSlidesInPausesTheMusicAndResumes) {
  // Music has to be playing first, so that both the pause and the resume can be observed.
  gm_->playBackgroudMusic("Audio/bg");
  auto* p = canvas()->show<BoardRoundPause>();
  steps(1);
  EXPECT_FALSE(gm_->backgroudMusic->isPlaying());
  seconds(0.3f);
  // The slide ends with the board at height 0, within 0.3 s of the first step.
  EXPECT_FLOAT_EQ(p->board_->transform().localPosition().y, 0.f);
  p->resumeButton_->press();
  steps(1);
  EXPECT_TRUE(gm_->backgroudMusic->isPlaying());
  EXPECT_EQ(find<BoardRoundPause>(), nullptr);
}

TEST_F(RoundEndTest, PauseSwitchesAreStoredAndSetTheChannels) {
  // Fresh settings start with both channels on, whatever was in place before.
  gm_->localSettingsData = std::make_shared<LocalSettingsData>();
  auto* p = canvas()->show<BoardRoundPause>();
  steps(1);
  EXPECT_TRUE(shown(p->musicOnButton_));
  EXPECT_FALSE(shown(p->musicOffButton_));
  engine::AudioLog::clear();
  p->musicOnButton_->press();
  p->soundEffectOnButton_->press();
  EXPECT_EQ(gm_->localSettingsData->music, SoundState::Off);
  EXPECT_EQ(gm_->localSettingsData->soundEffect, SoundState::Off);
  EXPECT_FALSE(shown(p->musicOnButton_));
  EXPECT_TRUE(shown(p->musicOffButton_));
  EXPECT_TRUE(shown(p->soundEffectOffButton_));
  EXPECT_FALSE(gm_->backgroudMusic->enabled());
  for (auto* source : gm_->effectSources()) EXPECT_FALSE(source->enabled());
  // Switching the two channels off plays no sound of any kind, not even a tap.
  EXPECT_TRUE(engine::AudioLog::clips().empty());
  // The settings in memory are replaced by new ones, whose default is on, before loading. An Off
  // read afterwards can therefore only have come from the store.
  gm_->localSettingsData = std::make_shared<LocalSettingsData>();
  gm_->loadLocalSettingsData();
  EXPECT_EQ(gm_->localSettingsData->music, SoundState::Off);
  p->musicOffButton_->press();
  EXPECT_EQ(gm_->localSettingsData->music, SoundState::On);
  EXPECT_TRUE(gm_->backgroudMusic->enabled());
}

TEST_F(RoundEndTest, PauseRestartIsInertInActivityRounds) {
  for (RoundType type : {RoundType::ActivityMemory, RoundType::ActivityArcade}) {
    makeRound(type, 10001);
    registerEmptyLobby();
    auto* p = canvas()->show<BoardRoundPause>();
    steps(1);
    EXPECT_FALSE(p->restartButton_->interactable());
    p->restartButton_->press();
    // The handler is also called directly, past the disabled button: it must refuse on its own in
    // an activity round.
    p->RestartClick();
    EXPECT_FALSE(gm_->isReStartRound);
    // The lobby is registered, so a restart that went through would show up here as a change to
    // Community.
    EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::UpgradeApp);
  }
}

TEST_F(RoundEndTest, PauseRestartAndReturnHandTheRoundOver) {
  registerEmptyLobby();
  // Stands for a saved round. Restart must erase it so the round begins anew, while return must
  // leave it as it is so the round can be continued.
  engine::PreferenceStore::shared().setString("GameData_5", "{}");
  gm_->isLoadingData = true;
  auto* p = canvas()->show<BoardRoundPause>();
  steps(1);
  p->restartButton_->press();
  EXPECT_TRUE(gm_->isReStartRound);
  EXPECT_FALSE(gm_->isLoadingData);
  EXPECT_EQ(gm_->gameRound, 5);
  EXPECT_EQ(engine::PreferenceStore::shared().getString("GameData_5"), "");
  // The scene level already names the lobby right after the press, with no step in between.
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);

  // The restart above has left for the lobby, so the return button needs a round, a lobby entry
  // and a save set up again.
  makeRound(RoundType::AnyCap, 5);
  registerEmptyLobby();
  engine::PreferenceStore::shared().setString("GameData_5", "{}");
  // Given a value other than 0 so that the reset done by return can be seen.
  gm_->gameRound = 5;
  p = canvas()->show<BoardRoundPause>();
  steps(1);
  p->returnButton_->press();
  EXPECT_EQ(gm_->gameRound, 0);
  EXPECT_EQ(engine::PreferenceStore::shared().getString("GameData_5"), "{}");
  steps(1);
  EXPECT_EQ(harness_->engine().activeScene(), static_cast<int>(NSSceneType::Community));
}

TEST_F(RoundEndTest, PauseHelpOpensThePagedHelp) {
  auto* p = canvas()->show<BoardRoundPause>();
  steps(1);
  p->helpButton_->press();
  EXPECT_TRUE(requested("BoardHelp"));
}

TEST_F(RoundEndTest, PauseRestartBoardFliesEnergyFromItsOwnCounter) {
  registerEmptyLobby();
  // Must exist before the board is shown, or a message logged while it opens would be missed.
  engine::LogCapture log;
  ASSERT_NE(canvas()->show(std::string_view("BoardRoundPauseRestart")), nullptr);
  steps(1);
  EXPECT_FALSE(log.contains("no energy counter"));
}

}  // namespace
}  // namespace roundstest

namespace roundstest {
namespace {

// ------------------------------------------------------------------ the board game's moments

struct MomentCase {
  const char* name;
  // Called directly on the board game, without playing a round up to that point.
  void (CoreGameManager::*moment)();
  const char* opens;
};

class BoardGameMomentTest : public RoundEndTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(BoardGameMomentTest, OpensTheRoundScreenItNames) {
  const MomentCase& c = GetParam();
  (game_->*c.moment)();
  steps(10);
  engine::Component* opened = nullptr;
  // The table holds type names rather than types, so the board is searched for by name through the
  // components under each root object.
  for (engine::SceneObject* root : harness_->engine().roots())
    for (engine::Component* comp : root->getComponentsInChildren<engine::Component>(true))
      if (comp->typeName() == c.opens) opened = comp;
  ASSERT_NE(opened, nullptr) << c.opens;
}

INSTANTIATE_TEST_SUITE_P(Moments, BoardGameMomentTest,
                         ::testing::Values(MomentCase{"buySteps", &CoreGameManager::buySteps, "BoardGameOverBuySteps"},
                                           MomentCase{"gameOver", &CoreGameManager::gameOver, "BoardRoundGameOver"},
                                           MomentCase{"noMoveConfirm", &CoreGameManager::noMoveConfirm,
                                                      "BoardNoMoveConfirm"},
                                           MomentCase{"noMove", &CoreGameManager::noMove, "BoardRoundNoMove"},
                                           MomentCase{"goNextRound", &CoreGameManager::goNextRound, "BoardRoundGoal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundEndTest, TheReturnButtonPausesTheRoundAndOpensThePauseBoard) {
  auto* back = find<BtnReturn>();
  ASSERT_NE(back, nullptr);
  engine::AudioLog::clear();
  back->closeBtn->press();
  steps(1);
  EXPECT_NE(find<BoardRoundPause>(), nullptr);
  EXPECT_EQ(played("Audio/tap_button"), 1);
}

// Starts the same round twice, each time with a harness of its own, and expects the help board
// both times: having been shown once must not suppress it.
TEST(RoundStartHelp, TheRoundsHelpBoardOpensAtEveryStart) {
  for (int start = 0; start < 2; ++start) {
    boardtest::BoardHarness h;
    GameManager::current();
    boardtest::RoundFixture f;
    // Named on the fixture before startRound(), which receives it with the round number.
    f.helpId = "BoardHelpIce";
    h.startRound(f, 3);
    // The search waits until the start has run to rest, since the help board may not be there on
    // the first step.
    ASSERT_TRUE(h.runUntilIdle());
    bool opened = false;
    for (engine::SceneObject* root : h.engine().roots())
      for (engine::Component* comp : root->getComponentsInChildren<engine::Component>(true))
        opened = opened || comp->typeName() == "BoardHelpIce";
    EXPECT_TRUE(opened) << "start " << start;
  }
}

}  // namespace
}  // namespace roundstest
