// Every sample round of all 37 round types over a short set of seeds: the bot
// plays each to its end (won, lost, no move or time up) within a bound of
// simulated time, every invariant holding on the way; the outcomes, moves and
// simulated and wall seconds are reported per type.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "support/SweepRunner.h"

using namespace boardtest;

namespace {
constexpr double kSimulatedBound = 3000.;  // seconds of game time one round may take
}

TEST(AllTypesSweepTest, EveryRoundTypeReachesAnEnd) {
  struct PerType {
    std::map<std::string, int> ends;
    long long moves = 0;
    double simulated = 0, wall = 0;
  };
  std::map<int, PerType> types;
  for (int round : sweepRounds())
    for (uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      const SweepResult r = playSweepRound(round, seed);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_NE(r.end, BoardBot::RoundEnd::None);
      EXPECT_LT(r.simulatedSeconds, kSimulatedBound);
      PerType& t = types[r.roundType];
      ++t.ends[endName(r.end)];
      t.moves += r.moves;
      t.simulated += r.simulatedSeconds;
      t.wall += r.wallSeconds;
    }
  EXPECT_EQ(types.size(), 37u);
  for (const auto& [type, t] : types) {
    std::string ends;
    for (const auto& [name, n] : t.ends) ends += " " + name + " " + std::to_string(n);
    std::printf("type %2d:%s; moves %lld; %.0f s simulated in %.2f s\n", type, ends.c_str(), t.moves, t.simulated,
                t.wall);
  }
}
