// Blockers: the wrong tap, the neighbour rule that takes hackers, stars and
// count-down blockers along with removed caps, the grey's own removal at the
// bottom, the queued special of 210 to 212, and the spread cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "support/BoardFixtures.h"

using boardtest::colourCap;
using boardtest::MoveBoard;
using boardtest::PieceSpec;

namespace {
PieceSpec piece(int x, int y, CapType t, CapColor c) {
  PieceSpec p = colourCap(x, y, t);
  p.colour = c;
  return p;
}
PieceSpec kind(int x, int y, int number) { return colourCap(x, y, static_cast<CapType>(number)); }
int clips(const std::string& clip) {
  auto v = engine::AudioLog::clips();
  return static_cast<int>(std::count(v.begin(), v.end(), clip));
}
}  // namespace

TEST(BlockerTapTest, ATappedBlockerIsNeverSelected) {
  for (int number : {200, 202, 203, 205, 208, 210, 212}) {
    MoveBoard b;
    b.lay({number == 203 ? piece(3, 8, CapType::BlackStar, CapColor::Blue) : kind(3, 8, number)});
    Cap* other = b.h.at(2, 9);
    b.gm.currentSelectCap = other;
    b.h.at(3, 8)->selectClick();
    EXPECT_EQ(b.gm.currentSelectCap.get(), nullptr) << number;
    EXPECT_EQ(clips("Audio/wrong"), 1) << number;
    EXPECT_EQ(b.h.at(3, 8)->type, static_cast<CapType>(number));
  }
}

// The neighbour rule on small boards: the removed caps are told to the rule one
// by one as a batch does; each case names what is queued and the counts left.
TEST(NeighbourRuleTest, Table) {
  const PieceSpec red = colourCap(3, 8, CapType::Red);
  struct Case {
    const char* name;
    std::vector<PieceSpec> pieces;
    std::vector<std::pair<int, int>> removed;
    std::map<std::pair<int, int>, int> startCounts;  // count-down blockers set before the batch
    std::vector<std::pair<int, int>> queued;
    std::map<std::pair<int, int>, int> counts;
  };
  const std::vector<Case> cases = {
      {"three removed neighbours take one count",
       {kind(4, 9, 205), colourCap(4, 11, CapType::Red), colourCap(4, 7, CapType::Red), red},
       {{4, 11}, {4, 7}, {3, 8}},
       {},
       {},
       {{{4, 9}, 2}}},
      {"at count 1 it leaves with the batch", {kind(4, 9, 212), red}, {{3, 8}}, {{{4, 9}, 1}}, {{4, 9}}, {{{4, 9}, 0}}},
      {"a star of another colour stays", {piece(4, 9, CapType::BlackStar, CapColor::Blue), red}, {{3, 8}}, {}, {}, {}},
      {"a star of the removed colour leaves",
       {piece(4, 9, CapType::BlackStar, CapColor::Red), red},
       {{3, 8}},
       {},
       {{4, 9}},
       {}},
      {"two hackers beside the removed cap leave, one beside only them stays",
       {kind(4, 9, 202), kind(3, 10, 202), kind(4, 11, 202), red},
       {{3, 8}},
       {},
       {{3, 10}, {4, 9}},
       {}},
      {"a removed blocker queues nothing", {kind(4, 9, 202), kind(3, 8, 205)}, {{3, 8}}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    MoveBoard b;
    b.lay(c.pieces);
    CoreGameManager& gm = b.gm;
    for (auto& [cell, n] : c.startCounts) dynamic_cast<Cap205*>(b.h.at(cell.first, cell.second))->count = n;
    gm.clearSpecifiedCapsDic();
    for (auto& [x, y] : c.removed) gm.checkHackerCaps(b.h.at(x, y));
    std::vector<Cap*> expected;
    for (auto& [x, y] : c.queued) expected.push_back(b.h.at(x, y));
    std::vector<Cap*> got;
    for (auto& h : gm.willRemoveSpecifiedCaps) got.push_back(h.get());
    EXPECT_EQ(got, expected) << c.name;
    for (auto& [cell, n] : c.counts)
      EXPECT_EQ(dynamic_cast<Cap205*>(b.h.at(cell.first, cell.second))->count, n) << c.name;
  }
}

TEST(CountDownTest, StartCountsAreTheKindsWhenThePieceIsMade) {
  MoveBoard b;
  b.lay({kind(1, 2, 205), kind(1, 4, 206), kind(1, 6, 209), kind(1, 8, 210), kind(1, 10, 211), kind(1, 12, 212)});
  const std::map<int, int> want = {{2, 3}, {4, 3}, {6, 3}, {8, 6}, {10, 5}, {12, 4}};
  for (auto& [y, n] : want) EXPECT_EQ(dynamic_cast<Cap205*>(b.h.at(1, y))->count, n) << y;
}

// A count-down blocker at count 1 next to a line leaves in that batch, and 0.2 s
// into its flip it queues its special; the refill then makes that special.
TEST(CountDownTest, AQueuedSpecialComesWithTheNextRefill) {
  struct Case {
    int number;
    int queued;
    CapType made;
  };
  for (const Case& c : {Case{210, 7, CapType::Bomb}, Case{211, 6, CapType::Rocket}, Case{212, 5, CapType::Atomic}}) {
    MoveBoard b;
    b.lay({kind(4, 9, c.number), colourCap(3, 6, CapType::Red), colourCap(3, 8, CapType::Red),
           colourCap(3, 10, CapType::Red)});
    CoreGameManager& gm = b.gm;
    auto* blocker = dynamic_cast<Cap205*>(b.h.at(4, 9));
    blocker->count = 1;
    gm.touchEnable = false;
    gm.startFlipSetComboTimesAndMoveCount(false);
    gm.flipWillRemovedCaps(gm.findhSameCapsByTargetCap(b.h.at(3, 8), gm.saveData->capDic));
    EXPECT_EQ(blocker->count, 0);
    EXPECT_EQ(gm.willRemovedCaps.size(), 4u);
    // It turns with the first round of flips (its group is the blockers' own).
    EXPECT_EQ(blocker->state, GameCharacterState::CapFlip);
    EXPECT_TRUE(gm.defineMatch.empty());
    b.h.steps(9);
    EXPECT_TRUE(gm.defineMatch.empty());
    b.h.steps(3);
    EXPECT_EQ(gm.defineMatch, std::vector<int>{c.queued}) << c.number;
    // Removal with the refill: the queued size goes to the first slot of the batch.
    ASSERT_TRUE(b.settle());
    int made = 0;
    for (auto& e : gm.saveData->capDic.entries())
      if (e.value && e.value->type == c.made) ++made;
    EXPECT_GE(made, 1) << c.number;
    EXPECT_TRUE(gm.defineMatch.empty());
  }
}

TEST(GreyTest, AGreyAtTheBottomLeavesWithoutAStepAndItsBatchScoresDoubled) {
  MoveBoard b;
  b.lay({});
  CoreGameManager& gm = b.gm;
  const int steps = gm.saveData->currentSteps;
  const float score = gm.saveData->score;
  // Laid with touch off, then touch comes back: it leaves once, by itself.
  gm.touchEnable = false;
  b.h.loadBoard(boardtest::backgroundBoard({kind(4, 1, 201), kind(4, 3, 202)}));
  b.h.steps(2);
  Cap* grey = b.h.at(4, 1);
  EXPECT_NE(grey->state, GameCharacterState::CapFlip);
  gm.touchEnable = true;
  b.h.steps(1);
  EXPECT_EQ(grey->state, GameCharacterState::CapFlip);
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_EQ(gm.saveData->comboTimes, 2);
  int batch = -1;
  gm.batchListener = [&batch](const std::vector<Cap*>& caps) {
    if (batch < 0) batch = static_cast<int>(caps.size());
  };
  ASSERT_TRUE(b.settle());
  // The grey and the hacker above it leave together, scored at combo 2.
  EXPECT_EQ(batch, 2);
  EXPECT_EQ(gm.saveData->currentSteps, steps);
  EXPECT_GE(gm.saveData->score - score, static_cast<float>(CoreGameManager::batchPoints(2, 1, 0, 2)));
  for (auto& e : gm.saveData->capDic.entries()) EXPECT_FALSE(e.value->isSpecialGrey() && e.value->pos.y < 2);
}

TEST(SpreadCellTest, NoneForAnAbsentKindOrCoveredNeighbours) {
  MoveBoard b;
  b.lay({kind(3, 8, 206)});
  EXPECT_EQ(b.gm.getRandomCapsForSpecialCap(CapType::Black2LockSnow), nullptr);
  for (int d = 0; d < 6; ++d) b.gm.capByCap(b.h.at(3, 8), static_cast<CapDirection>(d))->bonusType = CapBonusType::X2;
  EXPECT_EQ(b.gm.getRandomCapsForSpecialCap(CapType::Black2Lock), nullptr);
}

TEST(SpreadCellTest, ACellNextToTwoBlockersIsDrawnTwiceAsOften) {
  MoveBoard b;
  // (3,8) and (3,12) both touch (3,10); every other neighbour is drawn once.
  b.lay({kind(3, 8, 207), kind(3, 12, 207)});
  std::map<std::string, int> drawn;
  for (uint64_t seed = 1; seed <= 4000; ++seed) {
    BoardRandom::seed(seed);
    drawn[b.gm.getRandomCapsForSpecialCap(CapType::Black2LockCap)->pos.ToPosKey()] += 1;
  }
  EXPECT_EQ(drawn.size(), 11u);
  double others = 0;
  for (auto& [key, n] : drawn)
    if (key != "3,10") others += n;
  others /= 10.0;
  EXPECT_NEAR(drawn["3,10"] / others, 2.0, 0.35);
}
