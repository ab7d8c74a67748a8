/*
 * Exercises the platform-facing services through their static access points, with the default
 * implementation and, for the bridge, the videos and the game service, with a scripted one too. A
 * test creates the scripted object, keeps a plain reference to script and inspect it, and moves
 * ownership into install(). Answers and notices wait in the shared MainThreadQueue, so the usual
 * sequence is to act, drain, and compare the recorded strings. The installed objects, receivers
 * and queue are shared between tests, so the fixture resets them; the last test stands outside the
 * fixture and cleans up for itself.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/GameService.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/RewardedVideos.h"

using namespace engine;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  // Work left over from an earlier test would otherwise run inside this test's first drain.
  void SetUp() override { MainThreadQueue::shared().drain(); }
  void TearDown() override {
    // The receiver and listener are removed before the final drain. They refer to locals of the
    // test body, which are already destroyed when TearDown runs, so a late answer has to find
    // nobody to call.
    NativeBridge::setReceiver({});
    NativeBridge::install(nullptr);
    RewardedVideos::setListener(nullptr);
    RewardedVideos::install(nullptr);
    GameService::install(nullptr);
    Permissions::shared().clear();
    MainThreadQueue::shared().drain();
  }
  static void drain() { MainThreadQueue::shared().drain(); }
};

TEST_F(PlatformTest, DefaultNativeBridgeDoesNothing) {
  std::vector<std::string> got;
  NativeBridge::setReceiver([&](const std::string& m) { got.push_back(m); });
  for (const char* entry : {NativeBridge::kInit, NativeBridge::kPay, NativeBridge::kDownloadNewVersion,
                            NativeBridge::kAddQQGroup, NativeBridge::kGetNewIDFA})
    NativeBridge::shared().call(entry, "{}");
  // Checked before draining, to show that the default bridge queues nothing at all, not merely
  // that nothing was delivered.
  EXPECT_TRUE(MainThreadQueue::shared().empty());
  drain();
  EXPECT_TRUE(got.empty());
}

TEST_F(PlatformTest, NativeAnswersArriveOnlyWhenTheQueueDrains) {
  auto owned = std::make_unique<ScriptedNativeBridge>();
  // Moving the unique_ptr transfers ownership but leaves the object where it is, so this reference
  // still works after install().
  auto& bridge = *owned;
  NativeBridge::install(std::move(owned));
  std::vector<std::string> got;
  NativeBridge::setReceiver([&](const std::string& m) { got.push_back(m); });

  // Answers are kept per entry point and used up in order. The first kPay call takes
  // "20$transaction-1" and the second takes "21", while kGetNewIDFA has its own. Delivery follows
  // the order of the calls, not of the scripting, hence 20, 25, 21 below.
  bridge.answerNext(NativeBridge::kPay, "20$transaction-1");
  bridge.answerNext(NativeBridge::kPay, "21");
  bridge.answerNext(NativeBridge::kGetNewIDFA, "25$X1$X2");
  NativeBridge::shared().call(NativeBridge::kPay, R"({"userId":"7","productId":"3"})");
  NativeBridge::shared().call(NativeBridge::kGetNewIDFA, "");
  NativeBridge::shared().call(NativeBridge::kPay, "{}");
  NativeBridge::shared().call(NativeBridge::kPay, "{}");  // nothing scripted any more
  NativeBridge::shared().call(NativeBridge::kAddQQGroup, "12345");
  EXPECT_TRUE(got.empty()) << "answers wait for the main thread";

  drain();
  EXPECT_EQ(got, (std::vector<std::string>{"20$transaction-1", "25$X1$X2", "21"}));
  auto calls = bridge.calls();
  // Calls are recorded whether or not an answer was scripted: five calls, three answers. ASSERT
  // stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(calls.size(), 5u);
  // The literal pins the value behind kPay, so changing the constant shows up here.
  EXPECT_EQ(calls[0].entryPoint, "_payIOS");
  EXPECT_EQ(calls[0].argument, R"({"userId":"7","productId":"3"})");
  EXPECT_EQ(calls[4].entryPoint, "_addQQGroup");
  EXPECT_EQ(calls[4].argument, "12345");
}

TEST_F(PlatformTest, NativeAnswerFromAnotherThreadIsHandedToTheMainThread) {
  std::vector<std::pair<std::string, std::thread::id>> got;
  // The thread id is taken inside the receiver, which shows where it runs and not where deliver()
  // was called.
  NativeBridge::setReceiver([&](const std::string& m) { got.emplace_back(m, std::this_thread::get_id()); });
  std::thread native([] {
    NativeBridge::deliver("0");
    NativeBridge::deliver("22$qq");
  });
  // Joining first means both deliveries are complete, so an empty result proves they were queued
  // and not just late.
  native.join();
  EXPECT_TRUE(got.empty());
  drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, "0");
  EXPECT_EQ(got[1].first, "22$qq");
  EXPECT_EQ(got[1].second, std::this_thread::get_id());
}

TEST_F(PlatformTest, AnswerQueuedBeforeTheReceiverWentAwayReachesNobody) {
  int calls = 0;
  NativeBridge::setReceiver([&](const std::string&) { ++calls; });
  NativeBridge::deliver("20$x");
  // The receiver is looked up when the queue drains, not when deliver() is called. Had the queued
  // answer kept the old receiver, calls would be 1.
  NativeBridge::setReceiver({});
  drain();
  EXPECT_EQ(calls, 0);
}

// Flattens each notice into one string, so a single vector comparison checks order, placement and
// result together. The result is written as its number: Failed gives 0 and Skipped gives 1, while
// a video that ends without a scripted result gives 2.
struct RecordingListener : RewardedVideoListener {
  std::vector<std::string> notices;
  void onAdReady(const std::string& id) override { notices.push_back("ready:" + id); }
  void onAdDidError(const std::string& m) override { notices.push_back("error:" + m); }
  void onAdDidStart(const std::string& id) override { notices.push_back("start:" + id); }
  void onAdDidFinish(const std::string& id, ShowResult r) override {
    notices.push_back("finish:" + id + ":" + std::to_string(static_cast<int>(r)));
  }
};

TEST_F(PlatformTest, DefaultRewardedVideosAreUnsupported) {
  RecordingListener listener;
  RewardedVideos::setListener(&listener);
  auto& sdk = RewardedVideos::shared();
  // An unsupported implementation accepts every call below but changes no state and sends no
  // notice, not even an error. Code that waits for a notice would wait forever, so isSupported()
  // is the way to find out.
  EXPECT_FALSE(sdk.isSupported());
  sdk.initialize("game", false, true);
  sdk.load("AndroidRewardedDiamond1");
  sdk.show("AndroidRewardedDiamond1");
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_FALSE(sdk.isReady("AndroidRewardedDiamond1"));
  EXPECT_FALSE(sdk.isShowing());
  drain();
  EXPECT_TRUE(listener.notices.empty());
}

TEST_F(PlatformTest, ScriptedRewardedVideosLoadShowAndNotify) {
  auto owned = std::make_unique<ScriptedRewardedVideos>();
  auto& sdk = *owned;
  RewardedVideos::install(std::move(owned));
  RecordingListener listener;
  RewardedVideos::setListener(&listener);

  EXPECT_TRUE(RewardedVideos::shared().isSupported());
  RewardedVideos::shared().initialize("1234567", false, true);
  RewardedVideos::shared().setDebugMode(false);
  // Initialisation takes effect at once, without a drain; only notices are deferred.
  EXPECT_TRUE(sdk.isInitialized());
  RewardedVideos::shared().load("AndroidRewardedDiamond1");
  EXPECT_TRUE(listener.notices.empty()) << "notices wait for the main thread";
  drain();
  EXPECT_EQ(listener.notices, (std::vector<std::string>{"ready:AndroidRewardedDiamond1"}));
  EXPECT_TRUE(sdk.isReady("AndroidRewardedDiamond1"));

  listener.notices.clear();
  // Showing uses up the placement during the call itself, so the next show is refused even though
  // nothing has been drained in between.
  RewardedVideos::shared().show("AndroidRewardedDiamond1");
  RewardedVideos::shared().show("AndroidRewardedDiamond1");  // used up: needs another load
  // The first show has already settled its result, so this affects only later ones: Diamond1 still
  // finishes with 2 and Diamond2 with 1.
  sdk.setShowResult(ShowResult::Skipped);
  // Makes a placement ready without a load. It still queues a ready notice, but does not appear in
  // calls().
  sdk.makeReady("AndroidRewardedDiamond2");
  RewardedVideos::shared().show("AndroidRewardedDiamond2");
  sdk.setLoadsSucceed(false);
  RewardedVideos::shared().load("AndroidRewardedDiamond3");
  drain();
  EXPECT_EQ(listener.notices, (std::vector<std::string>{
                                  "start:AndroidRewardedDiamond1",
                                  "finish:AndroidRewardedDiamond1:2",
                                  "error:cannot show AndroidRewardedDiamond1",
                                  "ready:AndroidRewardedDiamond2",
                                  "start:AndroidRewardedDiamond2",
                                  "finish:AndroidRewardedDiamond2:1",
                                  "error:no fill for AndroidRewardedDiamond3",
                              }));
  EXPECT_FALSE(sdk.isReady("AndroidRewardedDiamond3"));
  // The log holds calls made through the service interface, the refused second show included, and
  // leaves out the scripting calls. Flags are written as digits, so initialize with false, true
  // becomes test=0:perPlacement=1.
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{
                             "initialize:1234567:test=0:perPlacement=1",
                             "debug:0",
                             "load:AndroidRewardedDiamond1",
                             "show:AndroidRewardedDiamond1",
                             "show:AndroidRewardedDiamond1",
                             "show:AndroidRewardedDiamond2",
                             "load:AndroidRewardedDiamond3",
                         }));
}

TEST_F(PlatformTest, ScriptedVideoCanBeHeldWhileShowing) {
  auto owned = std::make_unique<ScriptedRewardedVideos>();
  auto& sdk = *owned;
  RewardedVideos::install(std::move(owned));
  RecordingListener listener;
  RewardedVideos::setListener(&listener);
  sdk.initialize("g", true, true);
  sdk.makeReady("p1");
  sdk.makeReady("p2");
  // Without the hold, a show queues its start and finish together. With it, the video stays on
  // screen until finishShowing() supplies the result.
  sdk.holdNextShow();
  sdk.show("p1");
  EXPECT_TRUE(sdk.isShowing());
  sdk.show("p2");  // one video at a time
  // A refused show does not use up the placement: p2 can still be shown later.
  EXPECT_TRUE(sdk.isReady("p2"));
  sdk.finishShowing(ShowResult::Failed);
  EXPECT_FALSE(sdk.isShowing());
  drain();
  EXPECT_EQ(listener.notices,
            (std::vector<std::string>{"ready:p1", "ready:p2", "start:p1", "error:cannot show p2", "finish:p1:0"}));
}

TEST_F(PlatformTest, NoticeQueuedBeforeTheListenerWentAwayReachesNobody) {
  auto owned = std::make_unique<ScriptedRewardedVideos>();
  auto& sdk = *owned;
  RewardedVideos::install(std::move(owned));
  {
    RecordingListener listener;
    RewardedVideos::setListener(&listener);
    sdk.initialize("g", false, true);
    sdk.load("p1");
    // The listener is held as a plain pointer, so it has to be unregistered before this scope
    // destroys it.
    RewardedVideos::setListener(nullptr);
  }
  drain();  // would touch the destroyed listener if notices captured it
  // There is no value to compare; the test passes if the drain runs without reaching the dead
  // listener.
  SUCCEED();
}

TEST_F(PlatformTest, DefaultGameServiceHasNoPlayer) {
  auto& service = GameService::shared();
  std::vector<bool> answers;
  // Unlike the default bridge and videos, the default game service does answer: it reports false,
  // through the queue, so a caller waiting for its callback can go on.
  service.authenticate([&](bool ok) { answers.push_back(ok); });
  service.reportScore("puzzle", 42, [&](bool ok) { answers.push_back(ok); });
  service.reportAchievement("a1", 100.0);
  EXPECT_TRUE(answers.empty());
  drain();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(service.isAuthenticated());
  EXPECT_EQ(service.playerId(), "");
  EXPECT_EQ(service.playerName(), "");
}

TEST_F(PlatformTest, ScriptedGameServiceSignsInAndRecordsReports) {
  auto owned = std::make_unique<ScriptedGameService>();
  auto& service = *owned;
  GameService::install(std::move(owned));
  std::vector<std::string> answers;
  // The returned callback runs later, during a drain, so it copies the label, while answers is
  // captured by reference and has to outlive that drain. note("score") called with false records
  // "score-".
  auto note = [&](std::string what) {
    return [&answers, what](bool ok) { answers.push_back(what + (ok ? "+" : "-")); };
  };

  // Before sign-in: no player, reports recorded but not taken.
  GameService::shared().reportScore("puzzle", 10, note("score"));
  // Sign-in fails until setSignIn() allows it, which gives "auth-".
  GameService::shared().authenticate(note("auth"));
  drain();
  EXPECT_EQ(GameService::shared().playerId(), "");

  service.setSignIn(true, "G:1234", "玩家一号");
  GameService::shared().authenticate(note("auth"));
  // The player is signed in as soon as authenticate() returns; only the callback waits. That is
  // why the reports below are accepted before any drain.
  EXPECT_TRUE(GameService::shared().isAuthenticated());
  GameService::shared().reportScore("com.example.puzzle", 57, note("score"));
  GameService::shared().reportAchievement("firstWin", 100.0, note("achievement"));
  GameService::shared().reportAchievement("halfway", 50.0);
  drain();
  EXPECT_EQ(answers, (std::vector<std::string>{"score-", "auth-", "auth+", "score+", "achievement+"}));
  EXPECT_EQ(GameService::shared().playerId(), "G:1234");
  EXPECT_EQ(GameService::shared().playerName(), "玩家一号");
  EXPECT_EQ(service.signInAttempts(), 2);
  // The report refused before sign-in is recorded as well, so the accepted one is at index 1.
  ASSERT_EQ(service.scores().size(), 2u);
  EXPECT_EQ(service.scores()[1].leaderboardId, "com.example.puzzle");
  EXPECT_EQ(service.scores()[1].score, 57);
  // Both achievements are recorded, but "halfway" was reported without a callback, so only one
  // "achievement+" appears among the answers.
  ASSERT_EQ(service.achievements().size(), 2u);
  EXPECT_EQ(service.achievements()[1].achievementId, "halfway");
  EXPECT_DOUBLE_EQ(service.achievements()[1].progress, 50.0);

  service.signOut();
  EXPECT_EQ(GameService::shared().playerId(), "");
}

TEST_F(PlatformTest, GameServiceLoadsAnswerOnlyASignedInPlayer) {
  std::vector<std::string> got;
  // Joins the outcome and the entries into one line: success with G:2 and G:3 becomes "friends+
  // G:2 G:3".
  auto note = [&](std::string what) {
    return [&got, what](bool ok, std::vector<std::string> entries) {
      std::string line = what + (ok ? "+" : "-");
      for (const auto& e : entries) line += " " + e;
      got.push_back(line);
    };
  };
  GameService::shared().loadFriends(note("friends"));
  GameService::shared().loadScores("classic", note("scores"));
  GameService::shared().showAchievements();
  drain();
  EXPECT_EQ(got, (std::vector<std::string>{"friends-", "scores-"})) << "the absent service finds nothing";

  auto owned = std::make_unique<ScriptedGameService>();
  auto& service = *owned;
  GameService::install(std::move(owned));
  service.setFriends({"G:2", "G:3"});
  service.setScores("classic", {"100", "90"});
  service.setAchievementList({"a1"});
  service.setDescriptions({"d1", "d2"});
  got.clear();
  // The friends are already scripted, but nobody is signed in, so this request answers with
  // failure and no entries.
  GameService::shared().loadFriends(note("friends"));
  drain();
  service.setSignIn(true, "G:1");
  // An empty callback is accepted, and the sign-in still happens.
  GameService::shared().authenticate({});
  GameService::shared().loadFriends(note("friends"));
  GameService::shared().loadScores("classic", note("classic"));
  // No scores were scripted for "puzzle". That counts as success with an empty list, "puzzle+",
  // and not as a failure.
  GameService::shared().loadScores("puzzle", note("puzzle"));
  GameService::shared().loadAchievements(note("achievements"));
  GameService::shared().loadAchievementDescriptions(note("descriptions"));
  GameService::shared().showAchievements();
  GameService::shared().showLeaderboard();
  drain();
  EXPECT_EQ(got, (std::vector<std::string>{"friends-", "friends+ G:2 G:3", "classic+ 100 90", "puzzle+",
                                           "achievements+ a1", "descriptions+ d1 d2"}));
  // The refused loadFriends is logged too, so it appears twice. Signing in is not logged here.
  EXPECT_EQ(service.requests(),
            (std::vector<std::string>{"loadFriends", "loadFriends", "loadScores:classic", "loadScores:puzzle",
                                      "loadAchievements", "loadAchievementDescriptions", "showAchievements",
                                      "showLeaderboard"}));
}

TEST_F(PlatformTest, PermissionsAreRecordedNotAsked) {
  auto& p = Permissions::shared();
  p.request("android.permission.CAMERA");
  p.request("android.permission.RECORD_AUDIO");
  // Requests are appended in order and repeats are kept, so CAMERA is listed twice.
  p.request("android.permission.CAMERA");
  EXPECT_EQ(p.requested(), (std::vector<std::string>{"android.permission.CAMERA", "android.permission.RECORD_AUDIO",
                                                     "android.permission.CAMERA"}));
  EXPECT_TRUE(p.wasRequested("android.permission.RECORD_AUDIO"));
  EXPECT_FALSE(p.wasRequested("android.permission.ACCESS_FINE_LOCATION"));
  p.clear();
  EXPECT_TRUE(p.requested().empty());
}

}  // namespace

TEST(DevelopmentRewardedVideosTest, AlwaysReadyAndEndsAsThePresenterReportsOnce) {
  // This test does not use the fixture, so it empties the queue itself.
  MainThreadQueue::shared().drain();
  std::function<void(ShowResult)> done;
  std::string presented;
  auto owned =
      std::make_unique<DevelopmentRewardedVideos>([&](const std::string& id, std::function<void(ShowResult)> d) {
        presented = id;
        // Keeps the completion callback instead of calling it, which leaves the video showing
        // until the test decides how it ends.
        done = std::move(d);
      });
  auto& sdk = *owned;
  RewardedVideos::install(std::move(owned));
  RecordingListener listener;
  RewardedVideos::setListener(&listener);

  EXPECT_FALSE(sdk.isReady("P1")) << "nothing before the initialisation";
  sdk.initialize("1", false, true);
  // Loading still queues a ready notice, although placements count as ready without it after
  // initialisation.
  sdk.load("P1");
  EXPECT_TRUE(sdk.isReady("P2")) << "every placement is ready";
  sdk.show("P1");
  EXPECT_TRUE(sdk.isShowing());
  EXPECT_EQ(presented, "P1");
  sdk.show("P2");  // one video at a time
  ASSERT_TRUE(done);
  // The first report settles the result, so Skipped gives the only finish notice, "finish:P1:1",
  // and the later Finished changes nothing.
  done(ShowResult::Skipped);
  done(ShowResult::Finished);  // a second report is ignored
  EXPECT_FALSE(sdk.isShowing());
  MainThreadQueue::shared().drain();
  EXPECT_EQ(listener.notices,
            (std::vector<std::string>{"ready:P1", "start:P1", "error:cannot show P2", "finish:P1:1"}));

  // Without a presenter a video finishes at once.
  RewardedVideos::install(std::make_unique<DevelopmentRewardedVideos>());
  // The sdk reference belongs to the implementation just replaced, so from here on the calls go
  // through shared().
  listener.notices.clear();
  RewardedVideos::shared().initialize("1", false, true);
  // No load came first, so there is no ready notice; start and finish are both queued by this one
  // call.
  RewardedVideos::shared().show("P3");
  MainThreadQueue::shared().drain();
  EXPECT_EQ(listener.notices, (std::vector<std::string>{"start:P3", "finish:P3:2"}));
  // The listener is a local of this test, so the shared pointer to it has to be cleared before the
  // function returns.
  RewardedVideos::setListener(nullptr);
  RewardedVideos::install(nullptr);
}
