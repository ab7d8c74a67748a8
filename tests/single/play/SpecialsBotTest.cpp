// The headless player on boards with specials over many seeds: specials tapped
// through the pointer and hint swaps played among the swaps, every settled
// board keeping the invariants, one goal test per move, and the steps used by
// the swaps only.
#include <gtest/gtest.h>

#include "single/bot/SingleBot.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

TEST(SingleSpecialsBotTest, SpecialsAndHintsKeepTheInvariantsOverManySeeds) {
  long long specials = 0, hints = 0, batches = 0, moves = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    SingleHarness h;
    SingleFixture f;
    f.bonusPr = 0.2f;
    f.steps = 1000;
    f.presentCaps = {{100, 1.f},  {101, 1.f},  {102, 1.f},  {103, 1.f},  {104, 1.f},  {200, 0.2f},
                     {300, 0.3f}, {302, 0.3f}, {303, 0.3f}, {305, 0.3f}, {301, 0.3f}, {304, 0.3f}};
    h.startRound(f, seed);
    ASSERT_TRUE(h.runUntilIdle()) << seed;
    SingleBot bot(h.engine(), seed);
    ASSERT_TRUE(bot.checkSettled()) << seed << ": " << bot.error();
    for (int i = 0; i < 20; ++i) {
      if (bot.legalSwaps().empty() && bot.specials().empty()) break;
      // The count runs on the settled board a second later; the bot may then play its hint.
      h.steps(60);
      ASSERT_TRUE(bot.playOne()) << "seed " << seed << " move " << i << ": " << bot.error();
      ASSERT_EQ(h.gm().goalTests, bot.stats().moves) << seed;
    }
    const SingleBot::Stats& s = bot.stats();
    EXPECT_EQ(h.gm().saveData->currentMoveCount, s.moves);
    EXPECT_EQ(h.gm().saveData->currentSteps, f.steps - (s.moves - s.specials)) << seed;
    specials += s.specials;
    hints += s.hints;
    batches += s.batches;
    moves += s.moves;
  }
  EXPECT_GT(specials, 20);
  EXPECT_GT(hints, 5);
  EXPECT_GT(batches, moves);
}
