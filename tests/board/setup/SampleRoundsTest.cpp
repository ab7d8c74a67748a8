// The sample rounds of the built-in tables (rounds 100 to 141) start headless
// with the target cells their goals name and their given pieces in place.
#include <gtest/gtest.h>

#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/CoreGameScene.h"
#include "board/PlacementTables.h"
#include "board/RoundRecords.h"
#include "board/RoundText.h"
#include "board/targets/TargetItems.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSEntityFactory.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
// This gives 39 rounds: 100 to 136, then 140 and 141. The numbers 137 to 139 are left out, so a
// table row added there is not tested until it is listed here.
std::vector<int> sampleRounds() {
  std::vector<int> out;
  for (int r = 100; r <= 136; ++r) out.push_back(r);
  out.push_back(140);
  out.push_back(141);
  return out;
}

const char* cellOf(RoundType t) {
  switch (t) {
    case RoundType::AnyCap:
    case RoundType::Memory:
    case RoundType::ActivityMemory: return "ClassicTargetItem";
    case RoundType::Ice:
    case RoundType::RandomIce: return "IceTargetItem";
    case RoundType::Lock:
    case RoundType::RandomLock: return "LockTargetItem";
    case RoundType::LockCap:
    case RoundType::RandomLockCap: return "LockCapTargetItem";
    case RoundType::LockLayer3:
    case RoundType::RandomLockLayer3: return "LockLayer3TargetItem";
    case RoundType::CollectCoin: return "CollectCoinTargetItem";
    // Null means that the type has no single cell of its own. The test asks this only for rounds
    // without given kinds and then expects an empty holder.
    default: return nullptr;
  }
}
}  // namespace

TEST(SampleRoundsTest, EverySampleRoundStartsWithItsCellsAndPieces) {
  for (int round : sampleRounds()) {
    SCOPED_TRACE(round);
    BoardHarness h;
    // Seeding with the round number makes each round play out the same way on every run. The seed
    // and the round number are set before startGame, which draws from the one and looks up its row
    // by the other.
    BoardRandom::seed(static_cast<uint64_t>(round));
    BoardServices::setGameRound(round);
    CoreGameManager& gm = h.buildScene();
    gm.startGame();
    ASSERT_TRUE(gm.setupError().empty()) << gm.setupError();
    const ClassicRound& row = *gm.currentClassicRound;
    EXPECT_GT(row.star3, 0);
    auto targets = gm.targetController->content_->getComponentsInChildren<TargetItem>(true);
    if (row.isSpecifiedCapTarget()) {
      // The goal is read from the save data because a RandomSpecified round draws its own at the
      // start.
      const auto goal = RoundText::parseKindCounts(gm.saveData->reachParameter1);
      ASSERT_EQ(targets.size(), goal.size());
      for (size_t i = 0; i < goal.size(); ++i) EXPECT_EQ(targets[i]->capType_, goal[i].first);
    } else {
      EXPECT_TRUE(targets.empty());
      const char* cell = cellOf(row.roundType);
      EXPECT_EQ(gm.targetController->content_->transform().childCount(), cell ? 1 : 0);
      if (cell) {
        EXPECT_EQ(gm.targetController->content_->transform().child(0)->object().name(), cell);
      }
    }
    // Memory rounds are left out of the wait and of the count of a full board.
    if (!gm.isMemoryRound()) {
      ASSERT_TRUE(h.runUntilIdle(3000));
      EXPECT_EQ(h.keys().size(), 60u);
    }
    // A path of "0" means that the round has no table of fixed pieces. Rounds with random cells do
    // not use one either.
    if (row.specifiedCapsPath != "0" && !row.isRandomTopSpecifiedCapTarget())
      for (auto& given : NSEntityFactory::createByName<SpecifiedCaps>(row.specifiedCapsPath)) {
        // For rounds that fill, this runs after the fill, so it also shows that the given pieces
        // kept their cells.
        Cap* c = h.at(given->posX, given->posY);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, given->capType);
      }
    if (row.isRandomTopSpecifiedCapTarget())
      for (auto [kind, count] : RoundText::parseKindCounts(row.reachParameter1)) {
        // The count has to match exactly, so a piece left unplaced fails the round as much as one
        // too many.
        int onBoard = 0;
        for (auto& [key, k] : h.kinds()) onBoard += k == kind ? 1 : 0;
        EXPECT_EQ(onBoard, count) << kind;
      }
  }
}
