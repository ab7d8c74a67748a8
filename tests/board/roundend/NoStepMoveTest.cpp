// No move starts at 0 steps in a round that counts steps: a drag or two taps
// that would swap are refused before anything moves, and the steps offer stands
// open (one offer, however often the player tries). Rounds played against the
// clock count no steps and move on.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "RoundEndFixture.h"

using boardtest::RoundEndBoard;

namespace {
int offers(const RoundEndBoard& b) {
  const auto names = b.boards();
  return static_cast<int>(std::count(names.begin(), names.end(), std::string("BoardGameOverBuySteps")));
}
}  // namespace

TEST(NoStepMoveTest, NoSwapStartsWithoutAStepWhereStepsCount) {
  using T = RoundType;
  const struct {
    T type;
    bool countsSteps;
  } cases[] = {{T::AnyCap, true}, {T::Specified, true}, {T::Letter, true},      {T::BlackHacker, true},
               {T::Puzzle, true}, {T::Ice, true},       {T::CollectCoin, true}, {T::ActivityArcade, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    RoundEndBoard b(RoundEndBoard::ofType(c.type, "1000"));
    ASSERT_TRUE(b.settle());
    CapMatchData& data = *b.gm.saveData;
    data.currentSteps = 0;
    BoardBot bot(b.h.engine(), 3);
    const auto swaps = bot.legalSwaps();
    ASSERT_FALSE(swaps.empty());
    const BoardBot::Swap s = swaps.front();
    Cap* mover = b.gm.capAt(s.from);
    const int moves = data.currentMoveCount;

    bot.drag(s);
    if (!c.countsSteps) {
      EXPECT_FALSE(b.gm.touchEnable) << "a round against the clock moves without steps";
      EXPECT_EQ(offers(b), 0);
      continue;
    }
    b.h.steps(30);
    // The tap path: the piece, then its neighbour.
    mover->selectClick();
    b.gm.capAt(s.to)->selectClick();
    b.h.steps(30);
    bot.drag(s);
    b.h.steps(30);
    EXPECT_TRUE(b.gm.touchEnable);
    EXPECT_EQ(data.currentSteps, 0);
    EXPECT_EQ(data.currentMoveCount, moves);
    EXPECT_EQ(b.gm.capAt(s.from), mover) << "the piece moved";
    EXPECT_EQ(offers(b), 1);
  }
}
