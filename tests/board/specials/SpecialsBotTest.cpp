// The bot plays the blocker sample rounds and the specials showcase to their
// end with the specials first, tapping them through the pointer, and checks the
// blockers' and specials' rules after every settled move.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/CoreGameManager.h"
#include "support/BoardFixtures.h"

using namespace boardtest;

namespace {
struct Played {
  bool ok = false;
  std::string error;
  BoardBot::RoundReport report;
  long long moves = 0;
};

// The seed and the round are set before the scene is built, and the bot starts only on an idle
// board. A setup error or a fill still running after 3000 steps returns early with ok false and
// the reason in error, leaving the report at its defaults.
Played playSample(int round, uint64_t seed, BoardBot::Policy policy) {
  BoardHarness h;
  useBoardScreen();
  BoardRandom::seed(seed);
  BoardServices::setGameRound(round);
  CoreGameManager& gm = h.buildScene();
  // Each run gets its own PlayerData, so changes made there in one round don't carry into the
  // next.
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  gm.startGame();
  Played p;
  if (!gm.setupError().empty()) {
    p.error = gm.setupError();
    return p;
  }
  if (!h.runUntilIdle(3000)) {
    p.error = "the fill did not end";
    return p;
  }
  BoardBot bot(h.engine(), seed);
  bot.setPolicy(policy);
  BoardBot::RoundScript script;
  // An odd seed gives one buy and an even seed none: round 106 passes 117, 128 and 139 for seeds 1
  // to 3, so its buys are 1, 0 and 1.
  script.buys = static_cast<int>(seed % 2);
  p.ok = bot.playRound(script, p.report);
  p.error = bot.error();
  p.moves = bot.stats().moves;
  return p;
}
}  // namespace

TEST(SpecialsBotTest, BlockerRoundsAndTheShowcasePlayToTheirEnd) {
  const std::vector<int> rounds = {106, 110, 114, 115, 116, 117, 118, 119, 120, 121,
                                   122, 123, 124, 125, 126, 127, 134, 135, 136, 140};
  for (int round : rounds)
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      // Seeds 1 and 2 play specials first; seed 3 covers the same round with any swap.
      const auto policy = seed == 3 ? BoardBot::Policy::AnySwap : BoardBot::Policy::SpecialsFirst;
      Played p = playSample(round, seed * 11 + static_cast<uint64_t>(round), policy);
      ASSERT_TRUE(p.ok) << p.error;
      EXPECT_NE(p.report.end, BoardBot::RoundEnd::None);
      EXPECT_FALSE(p.report.onlySpecialsLeft);
    }
}
