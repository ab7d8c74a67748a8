// The first chapter of the built-in tables can be won and lost: a player who
// always plays the hint and buys no steps loses at least a quarter of its
// rounds and wins at least a quarter, and every round ends within its steps
// (bench_chapter_sweep gives the shares over 40 seeds and for a careful player).
#include <gtest/gtest.h>

#include <map>

#include "support/SweepRunner.h"

using namespace boardtest;

TEST(ChapterOneSweepTest, AHintPlayerWinsAndLosesTheFirstChapter) {
  int lost = 0, won = 0, played = 0;
  std::map<int, int> lostByRound;
  for (int round = 1; round <= 10; ++round)
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      const SweepResult r = playChapterRound(round, seed, BoardBot::Policy::Hint);
      ASSERT_TRUE(r.ok) << r.error;
      ASSERT_NE(r.end, BoardBot::RoundEnd::None);
      ++played;
      if (r.end == BoardBot::RoundEnd::Won) {
        ++won;
      } else {
        ++lost;
        ++lostByRound[round];
      }
    }
  EXPECT_GE(4 * lost, played) << "lost " << lost << " of " << played;
  EXPECT_GE(4 * won, played) << "won " << won << " of " << played;
  EXPECT_EQ(lostByRound[1], 0) << "the first round teaches the game";
}
