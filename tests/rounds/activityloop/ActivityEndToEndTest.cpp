// The arcade and memory activities end to end, headless, against the local
// server: from the lobby's arcade button through a 60 s round played by the
// board bot with a booster armed, the time-up banner, the score board with its
// new-best mark and upload, back to the reopened arcade board, with the play
// and the booster charged on the server; and a chain of memory rounds from the
// map's new node through the intro, the memory phase played by pairs and the
// result board back to the map, where each passed node claims its reward.
#include <gtest/gtest.h>

#include "app/records/ClassicRound.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rounds/activity/BoardActivityArcadeRound.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/activity/BoardActivityMemoryRound.h"
#include "rounds/activity/BoardActivityRoundOver.h"
#include "rounds/banners/RoundBanners.h"
#include "server/DevServerRounds.h"
#include "tests/rounds/support/ActivityLoop.h"

namespace roundstest {
namespace {

constexpr int Booster = 6;

class ActivityEndToEndTest : public DevServerRounds {
 protected:
  // A player who has passed rounds 1 and 2 (boosters open), owns two boosters and lands in the
  // adventure lobby.
  bool loginToAdventureLobby() {
    if (!login()) return false;
    seed([](nlohmann::json& a) {
      a["round"] = 2;
      passed(a, 1, 2);
      passed(a, 2, 2);
      a["items"][std::to_string(Booster)] = 2;
    });
    gm_->saveLocalData("DefaultCommunity", "2");
    restart();
    if (!login()) return false;
    loop_ = std::make_unique<roundloop::RoundLoop>(*engine_, gm_);
    act_ = std::make_unique<activityloop::ActivityLoop>(*loop_, gm_);
    return gm_->CurrentSceneLevel() == NSSceneType::Community;
  }
  BoardActivityMemoryRoundItem* nodeOf(BoardActivityMemoryRound* map, int roundId) {
    for (auto& n : map->roundItems)
      if (n && n->classicRound_ && n->classicRound_->id() == roundId) return n.get();
    return nullptr;
  }

  std::unique_ptr<roundloop::RoundLoop> loop_;
  std::unique_ptr<activityloop::ActivityLoop> act_;
};

TEST_F(ActivityEndToEndTest, ATimedArcadeRoundFromTheLobbyButtonBackToTheReopenedBoard) {
  ASSERT_TRUE(loginToAdventureLobby());
  const int energy = account()["energy"];
  BoardActivityArcadeRound* lobby = act_->openArcade();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(gm_->lastShowBoard, "BoardActivityArcadeRound");
  const int plays = gm_->playerData->activityArcadeTimes;
  ASSERT_GT(plays, 0);

  ASSERT_TRUE(act_->startArcade(1));
  EXPECT_GE(gm_->gameRound, 20021);
  EXPECT_LE(gm_->gameRound, 20024);
  CoreGameManager* game = CoreGameManager::existing();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->currentClassicRound->roundType, RoundType::ActivityArcade);
  EXPECT_EQ(gm_->playerData->activityArcadeTimes, plays - 1);
  nlohmann::json kept = account();
  EXPECT_EQ(kept["plays"]["arcade"], plays - 1) << "the server took one play";
  EXPECT_EQ(kept["items"][std::to_string(Booster)], 1) << "and the armed booster";
  EXPECT_EQ(kept["energy"], energy) << "and no energy";

  const double started = loop_->simulatedSeconds();
  BoardBot bot(*engine_, 5);
  ASSERT_TRUE(act_->playArcade(bot)) << bot.error();
  EXPECT_GE(loop_->simulatedSeconds() - started, 59.9) << "the clock gave 60 s";
  const float score = CoreGameManager::existing()->saveData->score;
  EXPECT_GT(score, 0.f);

  BoardActivityArcadeRoundScore* board = act_->arcadeScore();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->newScoreTxt_->object().activeSelf()) << "the first score is a new best";
  EXPECT_EQ(gm_->getLocalData(BoardActivityArcadeRoundScore::BestKey), BoardActivityArcadeRoundScore::scoreText(score));
  ASSERT_EQ(gm_->playerData->activityArcadeRankDatas.size(), 1u);
  EXPECT_EQ(gm_->playerData->activityArcadeRankDatas.front()->sendArcadeState, SendArcadeState::OK);
  EXPECT_FLOAT_EQ(account()["best"]["arcade"].get<float>(), score) << "the server keeps it for the rank list";

  board->okButton_->press();
  BoardActivityArcadeRound* again = act_->arcadeBoard();
  ASSERT_NE(again, nullptr) << "the lobby scene reopens the arcade board";
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  EXPECT_EQ(gm_->gameRound, 0);
  EXPECT_EQ(errorBoard(), nullptr);
}

TEST_F(ActivityEndToEndTest, AChainOfMemoryRoundsFromTheMapAndBackWithTheirRewardsClaimed) {
  ASSERT_TRUE(loginToAdventureLobby());
  BoardActivityMemoryRound* map = act_->openMemory();
  ASSERT_NE(map, nullptr);
  int money = gm_->playerData->money;
  for (int roundId : {20001, 20002}) {
    SCOPED_TRACE(roundId);
    ASSERT_EQ(static_cast<int>(nodeOf(map, roundId)->state_), static_cast<int>(ActivityMemoryRoundState::New));
    const int plays = gm_->playerData->activityMemoryTimes;
    ASSERT_TRUE(act_->startMemory(roundId));
    EXPECT_EQ(gm_->playerData->activityMemoryTimes, plays - 1);
    ASSERT_TRUE(act_->playMemory());
    EXPECT_NE(loop_->find<BoardRoundGoal>(), nullptr) << "the goal is reached by pairs";

    BoardActivityRoundOver* over = act_->memoryResult();
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->isSucceed);
    EXPECT_TRUE(gm_->playerData->localActivityMemoryRoundDatas.empty()) << "the first score was taken";
    EXPECT_EQ(account()["memory"]["round"], roundId);

    over->returnButton_->press();
    map = act_->memoryBoard();
    ASSERT_NE(map, nullptr) << "the lobby scene reopens the memory map";
    BoardActivityMemoryRoundItem* node = nodeOf(map, roundId);
    ASSERT_TRUE(
        loop_->untilReply([&] { return node->state_ == ActivityMemoryRoundState::Collected && !node->isPlayAnim; }));
    EXPECT_TRUE(node->passedImg_->object().activeSelf());
    money += 50;
    EXPECT_EQ(gm_->playerData->money, money) << "the round's reward";
  }
  EXPECT_EQ(account()["memory"]["states"], nlohmann::json::array({2, 2}));
  EXPECT_EQ(static_cast<int>(nodeOf(map, 20003)->state_), static_cast<int>(ActivityMemoryRoundState::New));
  EXPECT_EQ(errorBoard(), nullptr);
}

}  // namespace
}  // namespace roundstest
