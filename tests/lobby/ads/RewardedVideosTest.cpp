// Rewarded videos against a scripted ad SDK and a scripted server: the
// component's initialisation branches and platform lists, the diamond
// rotation, the notices (ready flags, one reward per ready placement, the
// listeners always), the finish task's guard, and the two boards with their
// requests, guards, counts and the one flight per gain.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "app/net/PlayerData.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/ads/FreeAdBoards.h"
#include "lobby/ads/RewardedAdHelper.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using engine::ShowResult;
using nlohmann::json;
constexpr const char* FinishRoute = "game.unityAdsHandler.finishDiamondAd";
constexpr const char* StartRoute = "game.unityAdsHandler.startDiamondAd";
constexpr const char* LoadRoute = "game.unityAdsHandler.loadDiamondAd";

// Fixture joining two scripted ends: an ad SDK that records its calls and a server that keeps
// running totals. A test drives the helper or a board, lets settle() run the frames, then compares
// SDK calls, request counts and player data. The members from diamond_ down are the server's
// state, so a test changes them to steer the next reply.
class RewardedVideosTest : public RoundsTest {
 protected:
  void SetUp() override {
    // The scripted SDK has to be in place before the base SetUp, because the application started
    // there initialises whichever SDK it finds on its first frame. Ownership moves to
    // RewardedVideos; sdk_ only observes.
    auto sdk = std::make_unique<engine::ScriptedRewardedVideos>();
    sdk_ = sdk.get();
    engine::RewardedVideos::install(std::move(sdk));
    RoundsTest::SetUp();
    installServer();
  }
  void TearDown() override {
    RoundsTest::TearDown();
    // The listener and the SDK are process-wide, so both are cleared or the next test would begin
    // with this one's.
    engine::RewardedVideos::setListener(nullptr);
    engine::RewardedVideos::install(nullptr);
  }
  void installServer() {
    // Client and server start from the same 20 diamonds, so that only a finish produces a gain.
    player(3)->diamond = diamond_;
    scriptServer([this](const std::string& route, const json&) -> apptest::Outcome {
      if (route == StartRoute && refuseStart_) return apptest::Outcome::fail(serverCode(2103));
      if (route == FinishRoute) {
        if (stallFinish_) return apptest::Outcome::stall();
        // The totals rise before the reply is built, so the first finish already answers 30
        // diamonds and 1 watched. A refused start or a stalled finish returns earlier and leaves
        // them as they were.
        diamond_ += 10;
        ++watched_;
      }
      return {sealed({{"diamond", diamond_}, {"diamondAdTimes", watched_}, {"energyAdTimes", energyWatched_}})};
    });
  }
  RewardedAdHelper* helper() const { return dynamic_cast<RewardedAdHelper*>(gm_->adHelper.get()); }
  // Runs frames until the requests have gone and the SDK's notices are delivered.
  void settle() {
    // An error board also ends this wait: a refused request is dismissed by the click, and the
    // second wait then lets the rest of the queue drain.
    until([&] { return errorBoard() != nullptr || (!client_->busy() && client_->queuedCount() == 0); });
    if (errorBoard()) errorBoard()->Click();
    until([&] { return !client_->busy() && client_->queuedCount() == 0; });
    frame();
    frame();
  }
  // Every placement of the diamond list loaded and announced ready.
  void allReady() {
    for (const auto& id : helper()->iosRewardedDiamonds) sdk_->makeReady(id);
    frame();
  }
  size_t diamondsFlying() const { return gm_->canvas()->object().getComponentsInChildren<FlyDiamond>(true).size(); }

  engine::ScriptedRewardedVideos* sdk_ = nullptr;
  int diamond_ = 20;
  int watched_ = 0;
  int energyWatched_ = 0;
  bool refuseStart_ = false;
  bool stallFinish_ = false;
};

TEST_F(RewardedVideosTest, TheComponentInitialisesTheSdkOnItsFirstFrame) {
  ASSERT_NE(helper(), nullptr);
  // The whole call list is compared, so a load or show during start-up would fail here too.
  EXPECT_EQ(sdk_->calls(), (std::vector<std::string>{"initialize:3010001:test=0:perPlacement=1", "debug:0"}));
  EXPECT_EQ(engine::RewardedVideos::listener(), helper());
  EXPECT_EQ(helper()->iosRewardedDiamonds[0], "IOSRewardedDiamond1");

  struct Case {
    const char* what;
    bool supported, initialised;
    const char* gameId;
    const char* logged;
  };
  const Case cases[] = {
      {"unsupported", false, false, "3010001", "not supported"},
      {"initialised already", true, true, "3010001", "already initialised"},
      {"no game id", true, false, "", "a game id is required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScriptedRewardedVideos* scripted = nullptr;
    if (c.supported) {
      auto sdk = std::make_unique<engine::ScriptedRewardedVideos>();
      scripted = sdk.get();
      // Initialised before it is installed, so the component meets an SDK that is already running.
      // This call is the single one expected in the count below; a second would mean the component
      // initialised it again.
      if (c.initialised) sdk->initialize("other", false, true);
      engine::RewardedVideos::install(std::move(sdk));
    } else {
      engine::RewardedVideos::install(nullptr);
    }
    // The fixture's own start registered a listener. Without clearing it, the null check below
    // would see that one rather than the result of this start.
    engine::RewardedVideos::setListener(nullptr);
    engine::Settings::shared().set(RewardedAdHelper::IosGameIdSetting, c.gameId);
    log_.clear();
    startApplication();
    EXPECT_TRUE(log_.contains(c.logged));
    EXPECT_EQ(engine::RewardedVideos::listener(), nullptr) << "not listening";
    if (scripted) {
      EXPECT_EQ(scripted->calls().size(), c.initialised ? 1u : 0u);
    }
    // Settings are shared beyond this test, so the empty id of the last case must not stay behind.
    engine::Settings::shared().set(RewardedAdHelper::IosGameIdSetting, "3010001");
  }
}

TEST_F(RewardedVideosTest, OnAndroidTheAndroidListsAndGameIdAreInUse) {
  RewardedAdHelper* h = helper();
  h->selectPlatform("android");
  EXPECT_EQ(h->currentGameID, "3010002");
  // The fields named ios hold the lists of whichever platform was selected, so the rest of the
  // helper reads them unchanged.
  EXPECT_EQ(h->iosRewardedDiamonds[2], "AndroidRewardedDiamond3");
  EXPECT_EQ(h->iosRewardedEnergys[0], "AndroidRewardedEnergy1");
  h->onAdReady("AndroidRewardedDiamond2");
  EXPECT_EQ(h->iosRewardedDiamondsState, (RewardedAdHelper::Flags{false, true, false}));
}

TEST_F(RewardedVideosTest, TheNextDiamondVideoRotatesOnlyWhenTheCurrentOneIsReady) {
  RewardedAdHelper* h = helper();
  struct Case {
    const char* what;
    int index;
    bool ready;
    std::vector<std::string> calls;  // after the initialisation
    int indexAfter;
    bool toast;
  };
  // The following placement is loaded before the current one is shown, and the index wraps. From
  // index 2, placement 1 is loaded, placement 3 is shown and the index becomes 0. When the current
  // one is not ready, nothing is called and the index stays.
  const Case cases[] = {
      {"placement 3 ready", 2, true, {"load:IOSRewardedDiamond1", "show:IOSRewardedDiamond3"}, 0, false},
      {"placement 1 ready", 0, true, {"load:IOSRewardedDiamond2", "show:IOSRewardedDiamond1"}, 1, false},
      {"not ready", 2, false, {}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sdk = std::make_unique<engine::ScriptedRewardedVideos>();
    engine::ScriptedRewardedVideos* s = sdk.get();
    engine::RewardedVideos::install(std::move(sdk));
    s->initialize("3010001", false, true);
    s->holdNextShow();
    // The helper outlives each case. Placement 3 is made ready in the first case, and a flag left
    // over from it could make the "not ready" case play.
    h->iosRewardedDiamondsState = {};
    h->iosRewardedDiamondIndex = c.index;
    if (c.ready) {
      s->makeReady(h->iosRewardedDiamonds[static_cast<size_t>(c.index)]);
      frame();
    }
    log_.clear();
    // Skips the initialise call made above, leaving only what the rotation itself asked of the
    // SDK.
    const size_t before = s->calls().size();
    h->loadRewardedDiamondNextAdAndPlay();
    EXPECT_EQ(std::vector<std::string>(s->calls().begin() + static_cast<long>(before), s->calls().end()), c.calls);
    EXPECT_EQ(h->iosRewardedDiamondIndex, c.indexAfter);
    EXPECT_EQ(log_.contains("RewardedDiamond is Not Ready :IOSRewardedDiamond3"), c.toast);
    EXPECT_EQ(log_.contains("show RewardedDiamond Ad:"), !c.toast);
  }
}

TEST_F(RewardedVideosTest, AFinishedVideoOfAReadyPlacementIsRewardedOnce) {
  RewardedAdHelper* h = helper();
  int calls = 0;
  gm_->addEventListener([&] { ++calls; });
  struct Case {
    const char* what;
    const char* placement;
    bool ready;
    ShowResult result;
    int finishes;  // finish requests sent
  };
  // The order matters, since the flags carry over: "finished again" gets no new ready notice and
  // relies on the first case having used up the flag of placement 2.
  const Case cases[] = {
      {"finished and ready", "IOSRewardedDiamond2", true, ShowResult::Finished, 1},
      {"finished again", "IOSRewardedDiamond2", false, ShowResult::Finished, 0},
      {"skipped", "IOSRewardedDiamond1", true, ShowResult::Skipped, 0},
      {"failed", "IOSRewardedDiamond1", true, ShowResult::Failed, 0},
      {"in neither list", "Elsewhere", true, ShowResult::Finished, 0},
      {"an energy video", "IOSRewardedEnergy1", true, ShowResult::Finished, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ready) h->onAdReady(c.placement);
    const int before = requestsTo(FinishRoute);
    // Reset after the ready notice, so only what the finish notice sets off is counted.
    calls = 0;
    h->onAdDidFinish(c.placement, c.result);
    settle();
    EXPECT_EQ(requestsTo(FinishRoute) - before, c.finishes);
    EXPECT_GE(calls, 1) << "the listeners run in every case";
  }
  EXPECT_TRUE(h->iosRewardedDiamondsState[0]) << "a skipped or failed video keeps its flag";
  EXPECT_FALSE(h->iosRewardedDiamondsState[1]);
  EXPECT_FALSE(h->iosRewardedEnergysState[0]);
  EXPECT_EQ(requestsTo("game.unityAdsHandler.finishEnergyAd"), 1) << "an energy video finishes as its own kind";
  // Six notices but one diamond finish: 20 + 10 = 30.
  EXPECT_EQ(gm_->playerData->diamond, 30);
}

TEST_F(RewardedVideosTest, TwoFinishNoticesWhileTheRequestRunsSendOne) {
  stallFinish_ = true;
  gm_->finishDiamondAd();
  gm_->finishDiamondAd();
  // Plain frames instead of settle(), which waits for an idle client that a stalled request does
  // not give.
  frame();
  frame();
  EXPECT_EQ(requestsTo(FinishRoute), 1);
  // The guard stays up while no answer has come, and it is what held back the second call.
  EXPECT_TRUE(gm_->finishDiamondAdToServerDoing);
}

TEST_F(RewardedVideosTest, AWatchedVideoFliesItsDiamondsOnce) {
  allReady();
  BoardFreeDiamond* b = gm_->canvas()->showScale<BoardFreeDiamond>();
  ASSERT_NE(b, nullptr);
  settle();
  EXPECT_EQ(requestsTo(LoadRoute), 1) << "the load request on opening";
  EXPECT_EQ(b->adTimesTxt_->text(), "0/5");
  b->buyButton_->onClick.invoke();
  // No frame runs between the two taps, so the guard has to be set within the first tap itself and
  // not when the reply arrives.
  b->buyButton_->onClick.invoke();
  settle();
  EXPECT_EQ(requestsTo(StartRoute), 1) << "a second tap while the start runs does nothing";
  EXPECT_EQ(requestsTo(FinishRoute), 1);
  EXPECT_EQ(gm_->playerData->diamond, 30);
  // The start's reply still carried 0 watched; the finish then raises the total to 1 without
  // rewriting this text.
  EXPECT_EQ(b->adTimesTxt_->text(), "0/5") << "the finish's count shows at the next load or start";
  const size_t flying = diamondsFlying();
  EXPECT_EQ(flying, 10u) << "the gain of 10 flies";
  // More notices of the same reward (the finish reply after the SDK's notice, any other change).
  gm_->invokeEventListeners();
  gm_->invokeEventListeners();
  EXPECT_EQ(diamondsFlying(), flying);
  // The board remembers the amount it last flew up to. Once that is 30, a further notice finds a
  // gain of 30 - 30 = 0 and adds no flight.
  EXPECT_EQ(b->oldDiamond, 30);

  // A refused start clears the guard and shows nothing.
  refuseStart_ = true;
  b->buyButton_->onClick.invoke();
  settle();
  EXPECT_FALSE(b->isExe);
  // Still the one finish from the first video, so the refused start played nothing.
  EXPECT_EQ(requestsTo(FinishRoute), 1);
}

TEST_F(RewardedVideosTest, WithoutAReadyPlacementATapSendsTheStartAndShowsTheToast) {
  BoardFreeDiamond* b = gm_->canvas()->showScale<BoardFreeDiamond>();
  settle();
  log_.clear();
  b->buyButton_->onClick.invoke();
  settle();
  // The start is sent before readiness is looked at, so the server sees it even though no video
  // follows.
  EXPECT_EQ(requestsTo(StartRoute), 1);
  EXPECT_TRUE(log_.contains("RewardedDiamond is Not Ready"));
  EXPECT_EQ(requestsTo(FinishRoute), 0);
  EXPECT_EQ(helper()->iosRewardedDiamondIndex, 0);
  EXPECT_FALSE(b->isExe);
}

TEST_F(RewardedVideosTest, TheFreeEnergyButtonIsOfferedOnlyBeforeTheFirstVideo) {
  for (int watched : {0, 3}) {
    SCOPED_TRACE(watched);
    gm_->playerData->energyAdTimes = watched;
    // The server gets the same count as the player data; otherwise the load reply would overwrite
    // the value under test.
    energyWatched_ = watched;
    BoardFreeEnergy* b = gm_->canvas()->showScale<BoardFreeEnergy>();
    ASSERT_NE(b, nullptr);
    frame();
    EXPECT_EQ(b->buyButton_->interactable(), watched == 0);
    EXPECT_EQ(b->adTimesTxt_->text(), std::to_string(watched) + "/5");
    settle();
    // Removed at once so that the next pass opens a fresh board, which sends its own load: two
    // passes, two requests.
    engine::SceneObject::destroyImmediate(&b->object());
  }
  EXPECT_EQ(requestsTo("game.unityAdsHandler.loadEnergyAd"), 2);
}

}  // namespace
}  // namespace roundstest
