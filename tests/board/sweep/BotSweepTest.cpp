// The headless player over the sample rounds and many seeds: it plays the hint
// whenever one is offered, and after every settled move and finished count the
// round's checks hold; the last saved record rebuilds the board in a fresh controller.
#include <gtest/gtest.h>

#include <map>

#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/CoreGameManager.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
CoreGameManager& startSample(BoardHarness& h, int round, uint64_t seed) {
  useBoardScreen();
  BoardRandom::seed(seed);
  BoardServices::setGameRound(round);
  CoreGameManager& gm = h.buildScene();
  gm.startGame();
  return gm;
}
}  // namespace

TEST(BotSweepTest, SampleRoundsKeepTheRoundChecksOverManySeeds) {
  long long moves = 0;
  int noMoveBoards = 0;
  for (int round = 100; round <= 141; ++round) {
    if (round == 102 || round == 112) continue;  // memory rounds are played by pairs, not swaps
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      std::map<std::string, int> kinds;
      std::string record;
      {
        BoardHarness h;
        CoreGameManager& gm = startSample(h, round, seed * 31 + static_cast<uint64_t>(round));
        ASSERT_TRUE(gm.setupError().empty()) << gm.setupError();
        ASSERT_TRUE(h.runUntilIdle(3000));
        BoardBot bot(h.engine(), seed);
        ASSERT_TRUE(bot.checkSettled()) << bot.error();
        ASSERT_TRUE(bot.checkRound()) << bot.error();
        for (int i = 0; i < 6 && gm.possibleMoves > 0 && !gm.roundWon; ++i) {
          ASSERT_TRUE(bot.playHint()) << "move " << i << ": " << bot.error();
          if (!gm.roundWon) {
            ASSERT_TRUE(bot.checkRound()) << "move " << i << ": " << bot.error();
          }
        }
        moves += bot.stats().moves;
        // A won round's saved record is gone: nothing to rebuild.
        if (gm.roundWon) continue;
        if (gm.possibleMoves == 0) ++noMoveBoards;
        kinds = h.kinds();
        record = BoardServices::roundRecord(round);
      }
      BoardHarness fresh;
      CoreGameManager& gm = fresh.buildScene();
      BoardServices::setGameRound(round);
      BoardServices::saveRoundRecord(round, record);
      gm.loadGame();
      EXPECT_EQ(fresh.kinds(), kinds);
    }
  }
  EXPECT_GT(moves, 400);
  EXPECT_LT(noMoveBoards, 20);
}
