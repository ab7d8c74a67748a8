// The score board's list logic: the new-best test before a run joins its
// kind's list, and the list held at ten runs (which run goes, and when the
// new run is the one that goes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "single/rank/BoardSingleRoundScore.h"

namespace {

using Board = BoardSingleRoundScore;

// A list entry whose round tells it apart from its equals.
std::shared_ptr<SingleRoundRankData> run(float score, int round) {
  return Board::rankEntry(score, round, SingleRoundType::Survival, NSObj::default_time());
}

PlayerData withList(const std::vector<float>& scores) {
  PlayerData p;
  auto& list = p.singleRankDatas[SingleRoundType::Survival];
  for (size_t i = 0; i < scores.size(); ++i) list.push_back(run(scores[i], static_cast<int>(i) + 1));
  return p;
}

struct BestCase {
  const char* name;
  bool player;
  bool list;  // the player holds a list of the kind (of `scores`)
  std::vector<float> scores;
  float score;
  bool best;
};

TEST(SingleRankLogicTest, ANewBestIsNoHigherScoreInTheKindsList) {
  const std::vector<BestCase> cases = {
      {"no player", false, false, {}, 10.f, true},
      {"no list of the kind", true, false, {}, 10.f, true},
      {"an empty list", true, true, {}, 0.f, true},
      {"above every entry", true, true, {500.f, 800.f}, 801.f, true},
      {"equal to the best", true, true, {500.f, 800.f}, 800.f, true},
      {"below the best", true, true, {500.f, 800.f, 300.f}, 799.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p = withList(c.scores);
    if (!c.list) p.singleRankDatas.clear();
    // Another kind's higher scores do not count.
    p.singleRankDatas[SingleRoundType::Classic].push_back(run(99999.f, 1));
    EXPECT_EQ(Board::isMaxInRank(c.player ? &p : nullptr, SingleRoundType::Survival, c.score), c.best);
  }
}

TEST(SingleRankLogicTest, ARunsEntryIsRankOneAbcAndNotSent) {
  NSDateTime when = NSObj::default_time();
  auto e = Board::rankEntry(1234.5f, 17, SingleRoundType::Arcade, when);
  EXPECT_EQ(e->rank, 1);
  EXPECT_FLOAT_EQ(e->score, 1234.5f);
  EXPECT_EQ(e->round, 17);
  EXPECT_EQ(e->roundType, 3);
  EXPECT_EQ(e->player, "abc");
  EXPECT_EQ(e->sendArcadeState, SendArcadeState::No);
}

struct AddCase {
  const char* name;
  std::vector<float> before;  // the kind's list (rounds 1, 2, ... in order); empty: no list
  float score;                // the new run, round 99
  std::vector<int> after;     // the rounds kept, in order
  bool kept;
};

TEST(SingleRankLogicTest, TheListIsHeldAtTenRuns) {
  const std::vector<float> ten = {50, 60, 10, 70, 80, 90, 100, 110, 120, 130};
  const std::vector<AddCase> cases = {
      {"a first run makes a one-entry list", {}, 40.f, {99}, true},
      {"an equal best is appended", {100, 200}, 200.f, {1, 2, 99}, true},
      {"a tenth run is kept without eviction",
       {50, 60, 10, 70, 80, 90, 100, 110, 120},
       1.f,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 99},
       true},
      {"an eleventh above the lowest removes the lowest", ten, 500.f, {1, 2, 4, 5, 6, 7, 8, 9, 10, 99}, true},
      {"an eleventh below all ten goes at once", ten, 5.f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {"an eleventh equal to the lowest removes the older", ten, 10.f, {1, 2, 4, 5, 6, 7, 8, 9, 10, 99}, true},
      {"of two equal lowest the earlier goes",
       {50, 60, 10, 70, 80, 90, 10, 110, 120, 130},
       300.f,
       {1, 2, 4, 5, 6, 7, 8, 9, 10, 99},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p = withList(c.before);
    if (c.before.empty()) p.singleRankDatas.clear();
    EXPECT_EQ(Board::addToRank(p, SingleRoundType::Survival, run(c.score, 99)), c.kept);
    std::vector<int> rounds;
    for (const auto& e : p.singleRankDatas.at(SingleRoundType::Survival)) rounds.push_back(e->round);
    EXPECT_EQ(rounds, c.after);
    EXPECT_EQ(p.singleRankDatas.count(SingleRoundType::Classic), 0u);
  }
}

}  // namespace
