// The headless player over many seeds: every move it plays goes through the
// pointer events, and every settled board keeps the invariants.
#include <gtest/gtest.h>

#include "board/bot/BoardBot.h"
#include "board/CoreGameManager.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using boardtest::BoardHarness;
using boardtest::RoundFixture;

TEST(BoardBotTest, SettledMovesKeepTheInvariantsOverManySeeds) {
  long long moves = 0, batches = 0;
  int maxCombo = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BoardHarness h;
    boardtest::useBoardScreen();
    RoundFixture f = boardtest::MoveBoard::endlessRound();
    f.bonusPr = 0.2f;
    h.startRound(f, seed);
    ASSERT_TRUE(h.runUntilIdle()) << seed;
    BoardBot bot(h.engine(), seed);
    ASSERT_TRUE(bot.checkSettled()) << seed << ": " << bot.error();
    for (int i = 0; i < 15; ++i) {
      if (bot.legalSwaps().empty()) break;
      ASSERT_TRUE(bot.playOne()) << "seed " << seed << " move " << i << ": " << bot.error();
    }
    moves += bot.stats().moves;
    batches += bot.stats().batches;
    maxCombo = std::max(maxCombo, bot.stats().maxCombo);
    EXPECT_EQ(h.gm().saveData->currentMoveCount, bot.stats().moves);
    EXPECT_EQ(h.gm().saveData->currentSteps, f.steps - bot.stats().moves);
  }
  EXPECT_GT(moves, 100);
  EXPECT_GT(batches, moves);  // some moves cascade
  EXPECT_GE(maxCombo, 2);
}
