// A single-player run played across scene loads: every round is a fresh load
// of the single-game scene, and only the shell's hand-over passes from one
// round to the next. The headless player makes the moves through the pointer,
// and in the bonus round after round 3 it turns up every pair.
#include <gtest/gtest.h>

#include <string>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "board/BoardRandom.h"
#include "engine/core/SceneLoad.h"
#include "framework/data/NSEnum.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/NSUICanvas.h"
#include "single/bot/SingleBot.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleRun.h"

using namespace singletest;

namespace {

class SingleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { AppScenes::registerAll(); }
  void TearDown() override { engine::SceneRegistry::shared().clear(); }

  SingleHarness h;
  SingleRunDriver run{h.engine(), kStep};
};

}  // namespace

class SingleRunByKindTest : public SingleRunTest, public ::testing::WithParamInterface<SingleRoundType> {};

// Every kind's run: a classic round starts afresh, a survival round takes the board the last one
// left (from its snapshot), an arcade round runs against its clock.
TEST_P(SingleRunByKindTest, ARunCarriesItsScoreThroughSceneLoadsAndTheBonusRound) {
  const SingleRoundType kind = GetParam();
  loadRunTables(6);
  BoardRandom::seed(11);
  GameManager* game = GameManager::current();
  handOver(1, kind, SingleGameMode::Single);
  h.engine().loadScene(static_cast<int>(NSSceneType::SingleGame));
  SingleBot bot(h.engine(), 5);

  SingleGameManager* gm = run.waitForRound();
  ASSERT_NE(gm, nullptr);
  float carried = 0;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(gm->saveData->round, round);
    ASSERT_EQ(gm->saveData->roundType, kind);
    EXPECT_EQ(gm->saveData->score, carried) << "the score carried into the round";
    RoundEnd end;
    ASSERT_TRUE(run.playRound(gm, bot, end)) << "the round did not end in a scene load";
    EXPECT_GE(end.moves, 3);
    EXPECT_GT(end.score, carried);
    carried = end.score;
    EXPECT_EQ(game->currentSingleRoundData->round, round + 1);
    gm = run.waitForRound(gm);
    ASSERT_NE(gm, nullptr);
  }

  // After round 3 the bonus round: the memory table's first row, its start board, no refill.
  ASSERT_TRUE(gm->isMemoryRound());
  EXPECT_EQ(gm->saveData->round, 1);
  EXPECT_FALSE(game->isSingleMemory);
  EXPECT_EQ(gm->saveData->score, carried);
  EXPECT_EQ(game->currentSingleRoundData->round, 4) << "the run's next round waits behind the bonus round";
  // Every pair found: the board empties, the perfect bonus is paid, then round 4 on a new scene.
  int pairs = 0;
  ASSERT_TRUE(run.playBonusRound(gm, pairs));
  EXPECT_EQ(pairs, 30);
  const float bonusScore = gm->saveData->score;
  EXPECT_GT(bonusScore, carried);
  gm = run.waitForRound(gm, 20000);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->saveData->round, 4);
  EXPECT_EQ(gm->saveData->roundType, kind);
  // The pairs' points and the perfect bonus (Easy, round 1: 10000) come along.
  EXPECT_EQ(gm->saveData->score, bonusScore + 10000.f);
  EXPECT_EQ(h.engine().activeScene(), static_cast<int>(NSSceneType::SingleGame));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SingleRunByKindTest,
                         ::testing::Values(SingleRoundType::Classic, SingleRoundType::Survival,
                                           SingleRoundType::Arcade),
                         [](const ::testing::TestParamInfo<SingleRoundType>& info) {
                           return std::string(NSEnumName(info.param));
                         });

// A hand-over naming a round the tables do not hold: the message, then the lobby the run came from.
TEST_F(SingleRunTest, ARoundTheTablesDoNotHoldShowsTheMessageAndReturnsToItsLobby) {
  struct Case {
    SingleRoundType kind;
    SingleGameMode mode;
    NSSceneType lobby;
  } cases[] = {{SingleRoundType::Classic, SingleGameMode::Single, NSSceneType::SingleCommunity},
               {SingleRoundType::Classic, SingleGameMode::Activity, NSSceneType::Community},
               {SingleRoundType::Puzzle, SingleGameMode::Single, NSSceneType::PuzzleCommunity}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.mode));
    loadRunTables(2);
    // Round 9 is past the run tables given here; the puzzle chapters hold rounds up to 15.
    handOver(c.kind == SingleRoundType::Puzzle ? 99 : 9, c.kind, c.mode);
    h.engine().loadScene(static_cast<int>(NSSceneType::SingleGame));
    h.steps(5);
    NSUICanvas* ui = GameManager::current()->canvas();
    ASSERT_NE(ui, nullptr);
    const auto toasts = ui->object().getComponentsInChildren<BoardCommonFloatMessage>(true);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->message(), "关卡不存在");
    EXPECT_EQ(h.engine().activeScene(), static_cast<int>(NSSceneType::SingleGame));
    h.steps(100);  // 2 s: past the message's time
    EXPECT_EQ(h.engine().activeScene(), static_cast<int>(c.lobby));
  }
}
