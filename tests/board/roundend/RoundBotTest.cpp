// The headless player plays whole rounds to their end over the sample rounds
// and many seeds, answering the end boards by script, with the round's books
// checked after every settled move and at the end.
#include <gtest/gtest.h>

#include <map>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "RoundEndFixture.h"

using namespace boardtest;

namespace {
// When the setup or the fill fails, ok stays false, error says why and the report is left
// untouched, because playRound is not reached.
struct Played {
  bool ok = false;
  std::string error;
  BoardBot::RoundReport report;
};

// The generator is seeded before the scene is built and started, so the fill draws from this seed.
// The bot gets the same seed for its own choices, which lets a failing round and seed be played
// again.
Played playSample(int round, uint64_t seed, const BoardBot::RoundScript& script) {
  BoardHarness h;
  useBoardScreen();
  BoardRandom::seed(seed);
  BoardServices::setGameRound(round);
  CoreGameManager& gm = h.buildScene();
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  gm.startGame();
  Played p;
  if (!gm.setupError().empty()) {
    p.error = gm.setupError();
    return p;
  }
  // The bot may only start on a board at rest, so a fill that is still running at the limit is
  // returned as an error.
  if (!h.runUntilIdle(3000)) {
    p.error = "the fill did not end";
    return p;
  }
  BoardBot bot(h.engine(), seed);
  p.ok = bot.playRound(script, p.report);
  p.error = bot.error();
  return p;
}
}  // namespace

TEST(RoundBotTest, SampleRoundsArePlayedToTheirEndOverManySeeds) {
  std::map<int, int> wins, ends;
  int onlySpecials = 0;
  for (int round = 100; round <= 141; ++round) {
    if (round == 102 || round == 112 || round == 113) continue;  // memory and arcade activities
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      BoardBot::RoundScript script;
      // Seeds 1 and 3 buy steps once and seed 2 does not buy, so both answers to the offer are
      // covered in each round that is played.
      script.buys = static_cast<int>(seed % 2);
      script.continues = 1;
      Played p = playSample(round, seed * 7 + static_cast<uint64_t>(round), script);
      // A missing round is missing for every seed, so the break leaves the seed loop and goes on
      // to the next round number.
      if (p.error.find("no round group") != std::string::npos || p.error.find("round row") != std::string::npos)
        break;  // no sample round of this number
      // This test stands before the check of p.ok, so a board left with only special caps is
      // counted apart and is not taken for a failure.
      if (p.report.onlySpecialsLeft) {
        ++onlySpecials;  // the special caps' taps are not the bot's
        continue;
      }
      ASSERT_TRUE(p.ok) << p.error;
      ++ends[round];
      if (p.report.end == BoardBot::RoundEnd::Won) {
        ++wins[round];
        EXPECT_GE(p.report.star, 0);
        EXPECT_LE(p.report.star, 3);
      } else {
        EXPECT_TRUE(p.report.end == BoardBot::RoundEnd::OutOfSteps || p.report.end == BoardBot::RoundEnd::NoMove);
        if (p.report.end == BoardBot::RoundEnd::OutOfSteps) {
          // One more offer than the script buys is expected: with buys at 1, the first is taken
          // and the second ends the round.
          EXPECT_EQ(p.report.buyOffers, script.buys + 1);
        }
      }
    }
  }
  // The map has one entry per round number that reached an end. Of the 42 numbers from 100 to 141
  // three are skipped, so 39 could appear and more than 30 must.
  EXPECT_GT(ends.size(), 30u);
  EXPECT_LT(onlySpecials, 10);
  // Remove-caps, given-pieces and drawn-pieces rounds can be won.
  for (int round : {100, 101, 133}) EXPECT_GT(wins[round], 0) << round;
}

TEST(RoundBotTest, FixtureRoundsWinOrRunOutOfSteps) {
  const struct {
    const char* goal;
    int steps;
    BoardBot::RoundEnd end;
  } cases[] = {{"30", 20, BoardBot::RoundEnd::Won}, {"100000", 6, BoardBot::RoundEnd::OutOfSteps}};
  for (auto& c : cases) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      BoardHarness h;
      useBoardScreen();
      RoundFixture f;
      f.reachParameter1 = c.goal;
      f.steps = c.steps;
      f.bonusPr = 0.2f;
      h.startRound(f, seed);
      GameManager::current()->playerData = std::make_shared<PlayerData>();
      ASSERT_TRUE(h.runUntilIdle());
      BoardBot bot(h.engine(), seed);
      BoardBot::RoundScript script;
      script.buys = 1;
      BoardBot::RoundReport report;
      ASSERT_TRUE(bot.playRound(script, report)) << c.goal << " seed " << seed << ": " << bot.error();
      // A board can run out of moves under either goal, so that end is passed over before the
      // expected one is compared.
      if (report.end == BoardBot::RoundEnd::NoMove) continue;
      EXPECT_EQ(report.end, c.end) << c.goal << " seed " << seed;
      if (c.end == BoardBot::RoundEnd::OutOfSteps) {
        // The one purchase brings 5 steps, so the round of 6 steps lasts 6 + 5 = 11 moves.
        EXPECT_EQ(report.bought, 5);
        EXPECT_EQ(report.moves, c.steps + 5);
      }
    }
  }
}
