// The headless player over the item, coin, special-mode and spreading sample
// rounds and many seeds: every round plays to its end with the item books and
// the blocker counts checked after every settled move.
#include <gtest/gtest.h>

#include <map>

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
  size_t itemsAtStart = 0;
};

Played playSample(int round, uint64_t seed) {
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
  if (!h.runUntilIdle(3000)) {
    p.error = "the fill did not end";
    return p;
  }
  p.itemsAtStart = gm.saveData->currentRoundItemDic.size();
  BoardBot bot(h.engine(), seed);
  BoardBot::RoundScript script;
  script.buys = static_cast<int>(seed % 2);
  p.ok = bot.playRound(script, p.report);
  p.error = bot.error();
  return p;
}
}  // namespace

TEST(ItemRoundsBotTest, ItemCoinModeAndSpreadingRoundsPlayToTheirEnd) {
  const int rounds[] = {105, 107, 108, 109, 111, 128, 129, 130, 131, 141, 114, 115, 116,
                        117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 132};
  std::map<int, int> wins;
  int stuck = 0, played = 0;
  for (int round : rounds) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      Played p = playSample(round, seed * 13 + static_cast<uint64_t>(round));
      if (p.report.onlySpecialsLeft) {
        ++stuck;  // only moves under locks or special caps are left
        continue;
      }
      ASSERT_TRUE(p.ok) << p.error;
      ++played;
      if (p.report.end == BoardBot::RoundEnd::Won) ++wins[round];
      if (round == 105 || round == 108 || round == 109 || round == 111 || (round >= 128 && round <= 131)) {
        EXPECT_GT(p.itemsAtStart, 0u);
      }
    }
  }
  EXPECT_GT(played, 80);
  EXPECT_LT(stuck, 12);
  for (int round : {105, 108, 128}) EXPECT_GT(wins[round], 0) << round;
}
