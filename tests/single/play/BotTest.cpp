// The headless player over many seeds: every move goes through the pointer
// events, and every settled board keeps the invariants (60 caps, one per cell,
// keys on the grid and equal to their caps' cells, touch on exactly when
// settled, no line, the snapshot reading back the same board), with exactly one
// goal test per move.
#include <gtest/gtest.h>

#include "single/bot/SingleBot.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

TEST(SingleBotTest, SettledMovesKeepTheInvariantsOverManySeeds) {
  long long moves = 0, batches = 0;
  int maxCombo = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SingleHarness h;
    SingleFixture f;
    f.bonusPr = 0.2f;
    f.steps = 1000;
    if (seed % 3 == 0) f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {200, 0.2f}};
    h.startRound(f, seed);
    ASSERT_TRUE(h.runUntilIdle()) << seed;
    SingleBot bot(h.engine(), seed);
    ASSERT_TRUE(bot.checkSettled()) << seed << ": " << bot.error();
    for (int i = 0; i < 15; ++i) {
      if (bot.legalSwaps().empty()) break;
      ASSERT_TRUE(bot.playOne()) << "seed " << seed << " move " << i << ": " << bot.error();
      ASSERT_EQ(h.gm().goalTests, bot.stats().moves) << seed;
    }
    moves += bot.stats().moves;
    batches += bot.stats().batches;
    maxCombo = std::max(maxCombo, bot.stats().maxCombo);
    EXPECT_EQ(h.gm().saveData->currentMoveCount, bot.stats().moves);
    EXPECT_EQ(h.gm().saveData->currentSteps, f.steps - bot.stats().moves);
  }
  EXPECT_GT(moves, 100);
  EXPECT_GT(batches, moves);
  EXPECT_GE(maxCombo, 2);
}
