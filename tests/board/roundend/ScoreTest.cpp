// The count of a removal batch: points, labels, coins, clocks and the board
// achievements it reports.
#include <gtest/gtest.h>

#include <limits>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/FloatScore.h"
#include "board/hud/ActivityTimeText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "RoundEndFixture.h"

using boardtest::colourCap;
using boardtest::PieceSpec;
using boardtest::RoundEndBoard;

namespace {
// n caps of the laid background, the first ones carrying the given bonuses.
std::vector<Cap*> batchOf(RoundEndBoard& b, int n, std::vector<CapBonusType> bonuses = {},
                          std::vector<CapType> kinds = {}) {
  std::vector<PieceSpec> over;
  for (int i = 0; i < n; ++i) {
    // Caps stand only where x + y is odd, so even columns use odd rows and odd columns even ones.
    // Index 0 gives (0,1), 1 gives (1,0) and 9 gives (1,2).
    const int x = i % 8, y = 2 * (i / 8) + (x % 2 == 0 ? 1 : 0);
    PieceSpec p = colourCap(x, y, i < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(i)] : CapType::Red);
    // Lists shorter than n are allowed: the caps past their end stay red or keep the default
    // bonus.
    if (i < static_cast<int>(bonuses.size())) p.bonus = bonuses[static_cast<size_t>(i)];
    over.push_back(p);
  }
  // The caps are looked up after the board is laid, since the specs only describe them. The result
  // keeps the order of the specs.
  b.lay(over);
  std::vector<Cap*> caps;
  for (auto& p : over) caps.push_back(b.h.at(p.x, p.y));
  return caps;
}
}  // namespace

TEST(ScoreTest, BatchPointsAndLabels) {
  using B = CapBonusType;
  // The rows fit a value per cap that depends on the batch size: 5 for a single piece, 3 in a
  // pair, 1 in a three, 3 in a four and 5 in a five. X bonuses add to that value, so X2 and X5 in
  // a three give 3 * (1 + 2 + 5) = 24, and X3 in a five gives 5 * (5 + 3) = 40. A star adds 10
  // points. Combo 2 doubles the points and combo 3 doubles them again, so a four goes from 12 to
  // 48.
  const struct {
    const char* name;
    int n;
    std::vector<B> bonuses;
    int combo;
    int points;
    std::vector<std::string> labels;
  } cases[] = {
      {"3 plain", 3, {}, 1, 3, {"3"}},
      {"4 plain", 4, {}, 1, 12, {"12", "MATCH4"}},
      {"5 with an X3", 5, {B::X3}, 1, 40, {"40", "MATCH5"}},
      {"3 with a star", 3, {B::Star}, 1, 13, {"13"}},
      {"a single piece", 1, {}, 1, 5, {"5"}},
      {"a pair", 2, {}, 1, 6, {"6"}},
      {"3 at combo 2", 3, {}, 2, 6, {"6"}},
      {"3 at combo 3", 3, {}, 3, 12, {"12", "COMBO3"}},
      {"4 at combo 3", 4, {}, 3, 48, {"48", "COMBO3", "MATCH4"}},
      {"X2 and X5", 3, {B::X2, B::X5}, 1, 24, {"24"}},
  };
  for (auto& c : cases) {
    RoundEndBoard b;
    std::vector<Cap*> caps = batchOf(b, c.n, c.bonuses);
    // No move is played here, so the combo has to be set by hand before the batch is counted.
    b.gm.saveData->comboTimes = c.combo;
    const float before = b.gm.saveData->score;
    b.gm.calculateScoreAndDisplayAnimations(caps);
    EXPECT_EQ(b.gm.saveData->score - before, static_cast<float>(c.points)) << c.name;
    EXPECT_EQ(b.gm.saveData->currentRemovedCount, c.n) << c.name;
    EXPECT_EQ(b.labels(), c.labels) << c.name;
    auto objs = b.labelObjects();
    // The combo and match labels stand 60 and 120 below the points label.
    for (size_t i = 1; i < objs.size(); ++i)
      EXPECT_FLOAT_EQ(objs[i]->transform().localPosition().y, objs[0]->transform().localPosition().y - 60.f * i)
          << c.name;
  }
}

TEST(ScoreTest, LabelPointAndAnimation) {
  RoundEndBoard b;
  std::vector<Cap*> caps = batchOf(b, 3);
  float minX = 1e9f, minY = 1e9f, maxX = 0, maxY = 0;
  for (Cap* c : caps) {
    minX = std::min(minX, c->transform().localPosition().x);
    maxX = std::max(maxX, c->transform().localPosition().x);
    minY = std::min(minY, c->transform().localPosition().y);
    maxY = std::max(maxY, c->transform().localPosition().y);
  }
  b.gm.saveData->comboTimes = 1;
  b.gm.calculateScoreAndDisplayAnimations(caps);
  auto objs = b.labelObjects();
  ASSERT_EQ(objs.size(), 1u);
  const engine::Vector3 p = objs[0]->transform().localPosition();
  // The label is centred on the box around the caps, less an offset of 20 across and 60 up. For a
  // box 100 wide it starts (100 - 20) / 2 = 40 right of the left edge.
  EXPECT_FLOAT_EQ(p.x, minX + (maxX - minX - 20.f) * 0.5f);
  EXPECT_FLOAT_EQ(p.y, minY + (maxY - minY - 60.f) * 0.5f);
  EXPECT_FLOAT_EQ(objs[0]->transform().localScale().x, 0.f);
  b.h.steps(11);  // 0.2 s: popped in
  EXPECT_NEAR(objs[0]->transform().localScale().x, 1.f, 1e-4f);
  // With the 11 steps before, 81 steps of 0.02 s make 1.62 s, well past the label's end.
  b.h.steps(70);  // 1.35 s in all: drifted 40 up and gone
  EXPECT_TRUE(b.labelObjects().empty());
}

// Combo n doubles the points n - 1 times. At combo 30 a three gives 3 << 29 = 1610612736, which
// still fits; one more doubling would pass 2147483647, so the result is held there.
TEST(ScoreTest, ComboDoublingStopsAtTheLargest32BitValue) {
  constexpr int kMax = std::numeric_limits<int>::max();
  EXPECT_EQ(CoreGameManager::batchPoints(3, 1, 0, 30), 3 << 29);
  EXPECT_EQ(CoreGameManager::batchPoints(3, 1, 0, 31), kMax);
  EXPECT_EQ(CoreGameManager::batchPoints(3, 1, 0, 33), kMax);
  EXPECT_EQ(CoreGameManager::batchPoints(12, 6, 3, 40), kMax);
  // Combo 0 must leave the points undoubled, as a shift by combo - 1 would be negative.
  EXPECT_EQ(CoreGameManager::batchPoints(3, 1, 0, 0), 3);
}

// The same batch of two coins and a clock is counted in three round types. The coins raise the
// target count by 2 only in the coin round, the clock adds 10 only in the arcade round, and the
// score is 3 in each.
TEST(ScoreTest, CoinsCountInCollectCoinRoundsAndClocksInArcadeRounds) {
  for (RoundType t : {RoundType::AnyCap, RoundType::CollectCoin, RoundType::ActivityArcade}) {
    RoundEndBoard b(RoundEndBoard::ofType(t, "1000"));
    std::vector<Cap*> caps = batchOf(b, 3, {CapBonusType::Coin, CapBonusType::Clock, CapBonusType::Coin});
    b.gm.saveData->comboTimes = 1;
    const int time = b.gm.saveData->timeCount;
    b.gm.calculateScoreAndDisplayAnimations(caps);
    EXPECT_EQ(b.gm.saveData->currentTargetCount, t == RoundType::CollectCoin ? 2 : 0) << static_cast<int>(t);
    EXPECT_EQ(b.gm.saveData->timeCount, time + (t == RoundType::ActivityArcade ? 10 : 0)) << static_cast<int>(t);
    EXPECT_EQ(b.gm.saveData->score, 3.f);
  }
}

// Whole maps are compared, so an extra key fails a row as much as a missing one. Key 11 comes with
// each combo from 3 up, next to a key of the exact combo where there is one: combo 11 gives 10 and
// 11, combo 12 only 11.
TEST(ScoreTest, BatchAchievementsByCountAndCombo) {
  const struct {
    int n;
    int combo;
    std::map<int, int> keys;
  } cases[] = {
      {5, 1, {}},
      {6, 1, {{1, 1}, {5, 1}}},
      {7, 3, {{2, 1}, {6, 1}, {11, 1}}},
      {8, 2, {{3, 1}}},
      {9, 1, {{26, 1}}},
      {12, 1, {{4, 1}}},
      {3, 5, {{7, 1}, {11, 1}}},
      {3, 6, {{29, 1}, {11, 1}}},
      {3, 7, {{8, 1}, {11, 1}}},
      {3, 8, {{30, 1}, {11, 1}}},
      {3, 9, {{31, 1}, {11, 1}}},
      {3, 10, {{9, 1}, {11, 1}}},
      {3, 11, {{10, 1}, {11, 1}}},
      {3, 12, {{11, 1}}},
  };
  for (auto& c : cases) {
    RoundEndBoard b;
    std::vector<Cap*> caps = batchOf(b, c.n);
    b.gm.saveData->comboTimes = c.combo;
    b.gm.calculateScoreAndDisplayAnimations(caps);
    EXPECT_EQ(b.achievements(), c.keys) << c.n << " at combo " << c.combo;
  }
}

// Three plain caps at combo 1 earn nothing by size or combo, so key 18 can only come from the
// total set here.
TEST(ScoreTest, ManyMatchesReportKey18) {
  RoundEndBoard b;
  GameManager::current()->playerData->totalMatches = 50001;
  std::vector<Cap*> caps = batchOf(b, 3);
  b.gm.saveData->comboTimes = 1;
  b.gm.calculateScoreAndDisplayAnimations(caps);
  EXPECT_EQ(b.achievements(), (std::map<int, int>{{18, 1}}));
}

TEST(ScoreTest, NoBatchAchievementForTheRestOfAMoveWithASpecialBatch) {
  RoundEndBoard b;
  std::vector<Cap*> caps = batchOf(b, 6, {}, {CapType::Bomb});
  b.gm.saveData->comboTimes = 1;
  b.gm.calculateScoreAndDisplayAnimations(caps);
  EXPECT_TRUE(b.gm.isSpecialMatching);
  // The flag set by the bomb has to outlast the first batch. Without it, seven caps at combo 5
  // would report keys 2, 6, 7 and 11.
  std::vector<Cap*> later = batchOf(b, 7);
  b.gm.saveData->comboTimes = 5;
  b.gm.calculateScoreAndDisplayAnimations(later);
  EXPECT_TRUE(b.achievements().empty());
}

TEST(ScoreTest, FillAchievementsCountSpecialAndBlackCaps) {
  const struct {
    int specials;
    int blacks;
    std::map<int, int> keys;
  } cases[] = {{14, 14, {}}, {15, 0, {{12, 1}}}, {0, 15, {{13, 1}}}, {15, 15, {{12, 1}, {13, 1}}}};
  // The row with 14 of each shows that the two kinds are counted apart: 28 caps together still
  // report nothing.
  for (auto& c : cases) {
    RoundEndBoard b;
    std::vector<CapType> kinds;
    for (int i = 0; i < c.specials; ++i) kinds.push_back(static_cast<CapType>(300 + i % 7));
    for (int i = 0; i < c.blacks; ++i) kinds.push_back(CapType::Black);
    // The batch is only laid, not scored, because the achievement is counted from the caps
    // standing on the board.
    batchOf(b, static_cast<int>(kinds.size()), {}, kinds);
    b.gm.achievementByCountSpecialCaps();
    EXPECT_EQ(b.achievements(), c.keys) << c.specials << " specials, " << c.blacks << " blacks";
  }
}
