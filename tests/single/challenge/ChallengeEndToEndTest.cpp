// The challenge activity end to end, headless, against the local server: the
// lobby's challenge button, the lobby board after its open-time task, a new
// arcade run from the start board (one play taken by the server, the token
// flight into the single-game scene in mode Activity), moves by the bot until
// the board has no move left, the score board with its new-best mark and upload,
// the result on the server's rank list of the kind, and OK back to the
// reopened challenge board with one play fewer.
#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rounds/activity/BoardActivityChallengeRound.h"
#include "rounds/activity/BoardActivityChallengeRoundStart.h"
#include "rounds/activity/BtnActivity.h"
#include "rounds/rank/BoardRankList.h"
#include "server/DevServerRounds.h"
#include "single/bot/SingleBot.h"
#include "single/challenge/BoardActivityChallengeRoundScore.h"
#include "single/SingleGameManager.h"

namespace roundstest {
namespace {

class ChallengeEndToEndTest : public DevServerRounds {
 protected:
  // A visitor who lands in the adventure lobby.
  bool loginToAdventureLobby() {
    if (!login()) return false;
    gm_->saveLocalData("DefaultCommunity", "2");
    restart();
    // A screen as tall as the single board, so that the bot's drags land on every cell.
    engine::Device::setScreenSize(640, 1136);
    return login() && gm_->CurrentSceneLevel() == NSSceneType::Community;
  }
  template <class T>
  T* find() const {
    for (engine::SceneObject* root : engine_->roots())
      if (T* t = root->getComponentInChildren<T>(true)) return t;
    return nullptr;
  }
  // The challenge lobby board once its open-time task has ended, or null.
  BoardActivityChallengeRound* challengeBoard() {
    BoardActivityChallengeRound* b = nullptr;
    const bool ready = until(
        [&] {
          b = find<BoardActivityChallengeRound>();
          return b && b->loadRuns() > 0 && !b->isExeCheck && !client_->busy() && client_->queuedCount() == 0;
        },
        std::chrono::seconds(30));
    return ready ? b : nullptr;
  }
  // Moves by the bot (at most `moves`) in the run's first round; then, unless the run has ended
  // by itself, the board reports that no move is left, as its moves count does, which ends the
  // run. The score board once its upload has ended, or null.
  BoardActivityChallengeRoundScore* playUntilScored(int moves) {
    SingleBot bot(*engine_, 11);
    BoardActivityChallengeRoundScore* score = nullptr;
    bool ended = false;
    for (int frames = 0; frames < 20000; ++frames) {
      score = find<BoardActivityChallengeRoundScore>();
      if (score && score->uploaded()) return score;
      SingleGameManager* game = SingleGameManager::existing();
      const bool ready = !score && game && game->touchEnable && !game->roundEnded() && bot.settled();
      if (ready && moves > 0) {
        --moves;
        bot.playOne(600);
        continue;
      }
      if (ready && !ended) {
        ended = true;
        game->noMove();
      }
      frame();
    }
    return nullptr;
  }
};

TEST_F(ChallengeEndToEndTest, AnArcadeRunFromTheLobbyButtonScoredRankedAndBackAtTheReopenedBoard) {
  ASSERT_TRUE(loginToAdventureLobby());
  BtnActivity* button = nullptr;
  ASSERT_TRUE(until([&] {
    engine::SceneObject* o = engine::SceneObject::find("ActivityChallengeButton");
    button = o ? o->getComponent<BtnActivity>() : nullptr;
    return button && button->button;
  }));
  button->button->press();
  BoardActivityChallengeRound* lobby = challengeBoard();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(gm_->lastShowBoard, "BoardActivityChallengeRound");
  ASSERT_TRUE(lobby->arcadeButton_->isInteractable()) << "every kind is open unless the server is told otherwise";
  const int plays = gm_->playerData->activityChallengeRoundTimes;
  ASSERT_GT(plays, 0);

  lobby->arcadeButton_->press();
  BoardActivityChallengeRoundStart* start = find<BoardActivityChallengeRoundStart>();
  ASSERT_NE(start, nullptr);
  advance(0.5f);  // the panel slides in; a person taps once it stands
  ASSERT_TRUE(start->onlyNewGameButton_->object().activeSelf()) << "no saved run: only a new one";
  start->onlyNewGameButton_->press();
  ASSERT_TRUE(until(
      [&] {
        SingleGameManager* g = SingleGameManager::existing();
        return gm_->CurrentSceneLevel() == NSSceneType::SingleGame && g && g->touchEnable;
      },
      std::chrono::seconds(30)));
  SingleGameManager* game = SingleGameManager::existing();
  EXPECT_EQ(game->saveData->gameMode, SingleGameMode::Activity);
  EXPECT_EQ(game->saveData->roundType, SingleRoundType::Arcade);
  EXPECT_EQ(game->saveData->round, 1);
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, plays - 1);
  EXPECT_EQ(account()["plays"]["challenge"], plays - 1) << "the server took one play";

  BoardActivityChallengeRoundScore* board = playUntilScored(6);
  ASSERT_NE(board, nullptr);
  const auto data = SingleGameManager::existing()->saveData;
  EXPECT_GT(data->score, 0.f);
  EXPECT_TRUE(board->newScoreTxt_->object().activeSelf()) << "the kind's first result is a new best";
  EXPECT_TRUE(board->okButton_->object().activeSelf());
  auto& kept = gm_->playerData->rankDatas[SingleRoundType::Arcade];
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front()->sendArcadeState, SendArcadeState::OK);
  const std::string key = "challenge-3-" + std::to_string(data->round);
  EXPECT_FLOAT_EQ(account()["best"][key].get<float>(), data->score) << "the server keeps it for the rank list";
  EXPECT_FALSE(gm_->isHasSingleRoundData(SingleRoundType::Arcade, SingleGameMode::Activity))
      << "a run that ended leaves no saved run";

  board->okButton_->press();
  BoardActivityChallengeRound* again = challengeBoard();
  ASSERT_NE(again, nullptr) << "the lobby scene reopens the challenge board";
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  EXPECT_EQ(gm_->gameRound, 0);
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, plays - 1) << "one play fewer";

  again->arcadeRankButton_->press();
  BoardActivityChallengeRoundRank* rank = find<BoardActivityChallengeRoundRank>();
  ASSERT_NE(rank, nullptr);
  ASSERT_TRUE(until([&] { return rank->rowCount() > 0 && !client_->busy(); }, std::chrono::seconds(15)));
  EXPECT_TRUE(rank->ownRowFound()) << "the run is on the kind's rank list";
  EXPECT_EQ(errorBoard(), nullptr);
}

}  // namespace
}  // namespace roundstest
