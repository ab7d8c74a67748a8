// The challenge activity drawn by the window backend with the software
// renderer, against a scripted server that opens only the survival kind: the
// lobby board, a new run flown into the single-game scene in mode Activity,
// the run left and continued from the reopened board's start board, the score
// board with its new-best mark when the run ends, and the challenge board
// reopened in the lobby. Screenshots land in the build folder (challenge-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rounds/activity/BoardActivityChallengeRound.h"
#include "rounds/activity/BoardActivityChallengeRoundStart.h"
#include "single/challenge/BoardActivityChallengeRoundScore.h"
#include "single/SingleGameManager.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

class ChallengeWindowTest : public RoundsTest {
 protected:
  bool shot(engine::Window& window, const char* name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/" + name;
    return window.screenshot(file) && std::filesystem::file_size(file) > 1000u;
  }
  template <class T>
  T* find() const {
    for (engine::SceneObject* root : engine_->roots())
      if (T* t = root->getComponentInChildren<T>(true)) return t;
    return nullptr;
  }
};

TEST_F(ChallengeWindowTest, TheChallengeBoardsAndARunInActivityModeAreDrawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  int plays = 3;
  scriptServer([this, &plays](const std::string& route, const json&) {
    if (route == "game.activityHandler.loadActivityChallengeRound")
      return apptest::Outcome{sealed({{"challengeOpenType", 2}, {"activityChallengeRoundTimes", plays}})};
    if (route == "game.activityHandler.startActivityChallengeRound")
      return apptest::Outcome{sealed({{"activityChallengeRoundTimes", --plays}})};
    return apptest::Outcome{sealed(json::object())};
  });
  auto p = player(3, 20, 2);
  p->activityChallengeRoundTimes = plays;
  gm_->isFirstLogining = false;
  openLobby();
  advance(0.5f);
  auto runStarted = [this] {
    SingleGameManager* g = SingleGameManager::existing();
    return gm_->CurrentSceneLevel() == NSSceneType::SingleGame && g && g->touchEnable;
  };
  auto lobbyBoard = [this] {
    auto* b = board<BoardActivityChallengeRound>();
    return gm_->CurrentSceneLevel() == NSSceneType::Community && b && b->loadRuns() > 0 && !b->isExeCheck;
  };

  gm_->lastShowBoard = "BoardActivityChallengeRound";
  auto* lobby = gm_->canvas()->show<BoardActivityChallengeRound>();
  ASSERT_NE(lobby, nullptr);
  advance(0.5f);
  EXPECT_TRUE(lobby->survivalButton_->isInteractable());
  EXPECT_FALSE(lobby->classicButton_->isInteractable());
  EXPECT_TRUE(shot(window, "challenge-lobby.png"));

  // A new run: the token flies, the single-game scene plays round 1 of the kind in mode Activity.
  lobby->survivalButton_->press();
  advance(0.6f);
  auto* start = board<BoardActivityChallengeRoundStart>();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->onlyNewGameButton_->object().activeSelf());
  EXPECT_TRUE(shot(window, "challenge-start-new.png"));
  start->onlyNewGameButton_->press();
  advance(0.3f);
  EXPECT_TRUE(shot(window, "challenge-token.png"));
  ASSERT_TRUE(until(runStarted));
  EXPECT_EQ(SingleGameManager::existing()->saveData->gameMode, SingleGameMode::Activity);
  advance(2.5f);
  EXPECT_TRUE(shot(window, "challenge-run.png"));
  ASSERT_TRUE(gm_->isHasSingleRoundData(SingleRoundType::Survival, SingleGameMode::Activity)) << "the fill saved it";

  // The player leaves the run; the lobby reopens the challenge board, whose start board continues it.
  gm_->LoadSceneLevel(NSSceneType::Community);
  ASSERT_TRUE(until(lobbyBoard));
  board<BoardActivityChallengeRound>()->survivalButton_->press();
  advance(0.6f);
  start = board<BoardActivityChallengeRoundStart>();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->continueButton_->object().activeSelf());
  EXPECT_TRUE(shot(window, "challenge-start-continue.png"));
  start->continueButton_->press();
  ASSERT_TRUE(until(runStarted));
  SingleGameManager* game = SingleGameManager::existing();
  EXPECT_EQ(game->saveData->roundType, SingleRoundType::Survival);
  EXPECT_EQ(game->saveData->gameMode, SingleGameMode::Activity);
  EXPECT_EQ(plays, 2) << "continuing spends no play";
  advance(2.5f);
  EXPECT_TRUE(shot(window, "challenge-continued.png"));

  // No move left ends the run: the score board with the new-best mark, then back to the lobby.
  game->saveData->score = 4321.f;
  game->noMove();
  ASSERT_TRUE(until([&] {
    auto* s = find<BoardActivityChallengeRoundScore>();
    return s && s->uploaded();
  }));
  advance(0.6f);
  auto* score = find<BoardActivityChallengeRoundScore>();
  EXPECT_EQ(score->scoreTxt_->text(), "4321");
  EXPECT_TRUE(score->newScoreTxt_->object().activeSelf());
  EXPECT_TRUE(shot(window, "challenge-score.png"));
  score->okButton_->press();
  ASSERT_TRUE(until(lobbyBoard));
  advance(1.f);
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, 2);
  EXPECT_TRUE(shot(window, "challenge-back.png"));
  window.close();
}

}  // namespace
}  // namespace roundstest
