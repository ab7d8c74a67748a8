// The platform game service bridge over the scriptable service: nothing for
// a player who is not signed in, the sign-in answer through the account
// binding (stored, the same, another) or the lost-data notice, the calls that
// reach the service, and the handlers' log lines.
#include <gtest/gtest.h>

#include "engine/platform/GameService.h"
#include "lobby/platform/GameCenterManager.h"
#include "tests/app/errors/AppTestSupport.h"

namespace {

using apptest::AppTest;

// Runs the manager against a scripted service that records requests, scores and achievements. The
// manager comes from the application that the base fixture starts; the service belongs to this
// fixture's set-up and outlasts the application.
class GameCenterManagerTest : public AppTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::ScriptedGameService>();
    service_ = owned.get();
    // Installed before the base set-up starts the application, so the manager never meets any
    // other service.
    engine::GameService::install(std::move(owned));
    AppTest::SetUp();
    gc_ = GameCenterManager::current();
  }
  void TearDown() override {
    // The reverse of the set-up: the application ends first, while the service it talks to is
    // still installed.
    AppTest::TearDown();
    engine::GameService::install(nullptr);
  }
  // Counts how often a board was asked for by type name, which works without the board itself
  // being built. Each comparison adds 0 or 1.
  int boardRequests(const std::string& name) const {
    int n = 0;
    for (const auto& r : gm_->boardRequests()) n += r.typeName == name;
    return n;
  }

  engine::ScriptedGameService* service_ = nullptr;
  GameCenterManager* gc_ = nullptr;
};

TEST_F(GameCenterManagerTest, NothingForAPlayerWhoIsNotSignedIn) {
  service_->setSignIn(true, "G:1", "玩家");  // the answer of a sign-in nobody has asked for
  EXPECT_EQ(gc_->getPlayerId(), "");
  EXPECT_EQ(gc_->getPlayerName(), "");
  gc_->LoadFriends();
  gc_->LoadClassicScores();
  gc_->LoadSurvivalScores();
  gc_->LoadPuzzleScores();
  gc_->LoadAchievements();
  gc_->LoadAchievementDescriptions();
  gc_->ReportProgress("firstWin", 100.0);
  frame();
  // None of the loads above may reach the service, and the progress report must leave no
  // achievement, although a successful sign-in answer is waiting.
  EXPECT_TRUE(service_->requests().empty());
  EXPECT_TRUE(service_->achievements().empty());

  // The report and the two screens reach the service whoever is signed in, so a caller's
  // arguments can be checked; the service takes none of them.
  gc_->ReportScore(GameCenterManager::puzzleLeaderboardId(), 42);
  gc_->ShowAchievements();
  gc_->ShowLeaderboard();
  ASSERT_EQ(service_->scores().size(), 1u);
  EXPECT_EQ(service_->scores()[0].leaderboardId, "local.caps.leaderboard.puzzle");
  EXPECT_EQ(service_->scores()[0].score, 42);
  // The score report is kept in the list of scores, so the requests hold just the two screens.
  EXPECT_EQ(service_->requests(), (std::vector<std::string>{"showAchievements", "showLeaderboard"}));
}

TEST_F(GameCenterManagerTest, SignInAnswer) {
  // Gives the logon scene a number and a bare canvas, so that the manager can load it when the
  // binding changes.
  engine::SceneRegistry::shared().add(1, "Logon", [] { makeCanvas(); });
  struct Case {
    const char* name;
    bool success;
    std::string stored;   // "BindingUserData" before
    std::string binding;  // after
    bool logonLoaded;
    bool lostDataNotice;
  };
  const Case cases[] = {
      {"nothing stored: the id is stored", true, "", "G:7", false, false},
      {"the same id: nothing happens", true, "G:7", "G:7", false, false},
      {"another id: stored, and the logon scene again", true, "visitor-key", "G:7", true, false},
      {"a failed sign-in: the lost-data notice", false, "visitor-key", "visitor-key", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new application for each case, so that board requests and the active scene do not carry
    // over. The manager is a new one too and has to be fetched again.
    startApplication();
    gc_ = GameCenterManager::current();
    gm_->saveLocalData("BindingUserData", c.stored);
    // The service lives on across the cases, so the sign-in of the case before has to be undone
    // first.
    service_->signOut();
    service_->setSignIn(c.success, "G:7", "玩家七");
    const int scene = engine_->activeScene();
    gc_->Auth();
    frame();
    frame();
    EXPECT_EQ(gm_->getLocalData("BindingUserData"), c.binding);
    // Counts as a load only if the scene was not the logon scene already; otherwise a case that
    // started there would look like a reload.
    EXPECT_EQ(engine_->activeScene() == 1 && scene != 1, c.logonLoaded);
    EXPECT_EQ(boardRequests("BoardHelpLostData"), c.lostDataNotice ? 1 : 0);
    // The scripted id is the same in each case, so an empty one after a failure shows that the id
    // is given out only for a player who is signed in.
    EXPECT_EQ(gc_->getPlayerId(), c.success ? "G:7" : "");
    EXPECT_EQ(gc_->getPlayerName(), c.success ? "玩家七" : "");
  }
}

TEST_F(GameCenterManagerTest, AnswersAreLogged) {
  service_->setSignIn(true, "G:1");
  // Signs in at the service itself, past Auth(), so no account binding runs and only the load
  // calls below write the lines under test.
  service_->authenticate(nullptr);
  service_->setFriends({"G:2", "G:3"});
  service_->setScores(GameCenterManager::classicLeaderboardId(), {"1200"});
  service_->setScores(GameCenterManager::survivalLeaderboardId(), {"800", "700"});
  service_->setAchievementList({"firstWin"});
  service_->setDescriptions({"Win a round"});
  gc_->LoadFriends();
  gc_->LoadClassicScores();
  gc_->LoadSurvivalScores();
  // No puzzle scores were scripted; the request and the heading line are still expected, with no
  // score line after it.
  gc_->LoadPuzzleScores();
  gc_->LoadAchievements();
  gc_->LoadAchievementDescriptions();
  gc_->ReportProgress("firstWin", 100.0);
  frame();
  // The progress report is missing from this list because the service does not record it as a
  // request; its log line below is the evidence for it.
  EXPECT_EQ(service_->requests(), (std::vector<std::string>{"loadFriends", "loadScores:local.caps.leaderboard.classic",
                                                            "loadScores:local.caps.leaderboard.survival",
                                                            "loadScores:local.caps.leaderboard.puzzle",
                                                            "loadAchievements", "loadAchievementDescriptions"}));
  for (const char* line :
       {"*** HandleFriendsLoaded: success = True", "* friend = G:2", "* friend = G:3", "* HandleClassicScoresLoaded",
        "* score = 1200", "* HandleSurvivalScoresLoaded", "* score = 700", "* HandlePuzzleScoresLoaded",
        "* HandleAchievementsLoaded", "* achievement = firstWin", "*** HandleAchievementDescriptionsLoaded",
        "* achievementDescription = Win a round", "*** HandleProgressReported: success = True"})
    EXPECT_TRUE(log_.contains(line)) << line;
  // Cleared so that headings written by the successful calls cannot satisfy the checks that
  // follow.
  log_.clear();
  // The handlers are called directly, because the scripted calls above only produced successes and
  // none of them led to HandleScoresLoaded.
  gc_->HandleScoreReported(false);
  gc_->HandleFriendsLoaded(false, {});
  gc_->HandleScoresLoaded({"5"});
  EXPECT_TRUE(log_.contains("*** HandleScoreReported: success = False"));
  EXPECT_TRUE(log_.contains("*** HandleFriendsLoaded: success = False"));
  EXPECT_TRUE(log_.contains("* HandleScoresLoaded"));
  EXPECT_TRUE(log_.contains("* score = 5"));
}

TEST_F(GameCenterManagerTest, KeptAcrossScenes) {
  // A second scene with a bare canvas is enough: the test only needs the first scene to be
  // replaced.
  engine::SceneRegistry::shared().add(2, "Community", [] { makeCanvas(); });
  engine_->loadScene(2);
  frame();
  // The same pointer as before the load, so the manager was carried over and not made again by the
  // new scene.
  EXPECT_EQ(GameCenterManager::current(), gc_);
  EXPECT_EQ(gc_->object().name(), "_GameCenterManager");
}

}  // namespace
