// A round's start around the board: the first fill writes the snapshot (under
// the key the shell tests and clears), a resumed round rebuilds that board with
// touch on at once, and a survival round after the first starts from it.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Compares boards across two harnesses. The first fills a board and is destroyed at the end of its
// block; the second is built with Device::Same and finds the snapshot the first one stored.
// boardOf() lists each cell's key with its cap's object name in the dictionary's order, so equal
// lists mean the same caps on the same cells in the same order. The strings are copies and outlive
// the first harness.
std::vector<std::string> boardOf(SingleGameManager& gm) {
  std::vector<std::string> out;
  for (auto& e : gm.saveData->capDic.entries()) out.push_back(e.key + ":" + e.value->object().name());
  return out;
}
}  // namespace

TEST(SingleRoundStartTest, TheFirstFillIsSavedAndAResumedRoundRebuildsIt) {
  std::vector<std::string> filled;
  {
    SingleHarness h;
    SingleFixture f;
    f.round = 3;
    f.bonusPr = 0.3f;
    h.startRound(f, 11);
    GameManager* game = GameManager::current();
    // Nothing is stored while the caps are still coming in; the snapshot appears once the fill has
    // come to rest.
    EXPECT_FALSE(game->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_TRUE(game->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
    EXPECT_FALSE(game->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Activity));
    filled = boardOf(h.gm());
  }
  {
    SingleHarness h(SingleHarness::Device::Same);
    SingleFixture f;
    f.round = 1;  // the hand-over's round is taken from the snapshot
    h.prepareRound(f, 99);
    // The resumed round needs row 3, but the preparation above was for round 1, so the tables are
    // loaded again for round 3.
    SingleFixture row3;
    row3.round = 3;
    SingleHarness::loadTables(row3);
    h.gm().loadGame();
    ASSERT_TRUE(h.gm().setupError().empty()) << h.gm().setupError();
    EXPECT_TRUE(h.gm().touchEnable);
    EXPECT_EQ(h.gm().saveData->round, 3);
    EXPECT_EQ(GameManager::current()->currentSingleRoundData->round, 3);
    EXPECT_EQ(boardOf(h.gm()), filled);
    GameManager::current()->clearSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single);
    EXPECT_FALSE(GameManager::current()->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
  }
}

TEST(SingleRoundStartTest, ALaterSurvivalRoundStartsFromTheSavedBoard) {
  std::vector<std::string> filled;
  {
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Survival;
    h.startRound(f, 5);
    ASSERT_TRUE(h.runUntilIdle());
    h.gm().saveData->currentRemovedCount = 40;
    h.gm().saveData->score = 900.f;
    // Saved by hand, because the fill's own snapshot was written before these counters were set.
    h.gm().saveGame();
    filled = boardOf(h.gm());
  }
  SingleHarness h(SingleHarness::Device::Same);
  SingleFixture f;
  f.kind = SingleRoundType::Survival;
  f.round = 2;
  f.steps = 17;
  h.startRound(f, 6);
  SingleGameManager& gm = h.gm();
  ASSERT_TRUE(gm.setupError().empty()) << gm.setupError();
  EXPECT_TRUE(gm.touchEnable);
  EXPECT_EQ(boardOf(gm), filled);
  EXPECT_EQ(gm.saveData->round, 2);
  // The removed count starts again at 0 and the steps come from the new fixture; the board and the
  // 900 points are kept.
  EXPECT_EQ(gm.saveData->currentRemovedCount, 0);
  EXPECT_EQ(gm.saveData->currentSteps, 17);
  EXPECT_EQ(gm.saveData->score, 900.f);
}
