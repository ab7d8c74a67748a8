// Board items on a laid board: the hit and the clearing one frame later, the
// rounds each kind counts in, the three-layer lock's layers, the lock cap that
// rides its piece, the fixed and random placements and the coins.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/BoardLayers.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemKinds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/BoardFixtures.h"

using namespace boardtest;

namespace {
// The default goal lies far above anything these tests clear, so counting never reaches it. Rounds
// that place items or coins by their goal pass a small number instead.
RoundFixture roundOf(RoundType t, std::string goal = "100000") {
  RoundFixture f = MoveBoard::endlessRound();
  f.roundType = t;
  f.reachParameter1 = std::move(goal);
  return f;
}

// Gives 0 both for a cell without an entry and for one with an empty list; a test that needs to
// tell them apart asks containsKey as well.
size_t listed(CoreGameManager& gm, const std::string& key) {
  const auto* items = gm.saveData->currentRoundItemDic.find(key);
  return items ? items->size() : 0;
}

// Counts pieces by their bonus and passes over cells whose handle is empty.
int coins(CoreGameManager& gm) {
  int n = 0;
  gm.saveData->capDic.forEach([&n](const std::string&, const engine::Handle<Cap>& h) {
    if (h.get() && h->bonusType == CapBonusType::Coin) ++n;
  });
  return n;
}
}  // namespace

// A hit and its clearing are two stages: checkRoundTarget only raises the item's count, and the
// item's update in the next step takes it off the list, hides it and counts it towards the goal if
// the round type matches.
TEST(RoundItemHitTest, OneHitClearsIceLockAndSnowInTheFollowingFrameCountingByRoundType) {
  struct Case {
    const char* name;
    RoundItemType kind;
    RoundType round;
    int counted;
  };
  const Case cases[] = {
      {"ice in an ice round", RoundItemType::RoundItemIce, RoundType::Ice, 1},
      {"ice in a random ice round", RoundItemType::RoundItemIce, RoundType::RandomIce, 1},
      {"ice in a lock round", RoundItemType::RoundItemIce, RoundType::Lock, 0},
      {"lock in a lock round", RoundItemType::RoundItemLock, RoundType::Lock, 1},
      {"lock in a random lock round", RoundItemType::RoundItemLock, RoundType::RandomLock, 1},
      {"lock in an ice round", RoundItemType::RoundItemLock, RoundType::Ice, 0},
      {"snow in a lock round", RoundItemType::RoundItemLockSnow, RoundType::Lock, 0},
      {"snow in a plain round", RoundItemType::RoundItemLockSnow, RoundType::AnyCap, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveBoard b(5, roundOf(c.round));
    b.lay({});
    RoundItemBase* item = b.gm.createRoundItem(c.kind, {3, 8});
    ASSERT_NE(item, nullptr);
    // Ice leaves the cell free and a lock closes it, so the expected value comes from locksCell
    // for the kind and not from the table.
    EXPECT_EQ(b.gm.saveData->checkRoundItem("3,8"), RoundItemBase::locksCell(c.kind));
    b.gm.checkRoundTarget({3, 8});
    EXPECT_EQ(item->count, 1);
    EXPECT_EQ(listed(b.gm, "3,8"), 1u) << "the hit alone clears nothing";
    b.h.steps(1);
    EXPECT_EQ(listed(b.gm, "3,8"), 0u);
    // The key itself must go with the last item, not stay behind with an empty list.
    EXPECT_FALSE(b.gm.saveData->currentRoundItemDic.containsKey("3,8"));
    EXPECT_FALSE(item->startUpdate);
    EXPECT_FALSE(item->object().activeSelf());
    // Clearing works in every round, but only a matching one scores: a lock removed in an ice
    // round leaves the target count at 0.
    EXPECT_EQ(b.gm.saveData->currentTargetCount, c.counted);
  }
}

// One call hits everything on the cell, so a single hit on two ice items scores 2 and empties the
// map.
TEST(RoundItemHitTest, TwoIceItemsOnOneCellCountSeparately) {
  MoveBoard b(5, roundOf(RoundType::Ice));
  b.lay({});
  b.gm.createRoundItem(RoundItemType::RoundItemIce, {3, 8});
  b.gm.createRoundItem(RoundItemType::RoundItemIce, {3, 8});
  EXPECT_EQ(listed(b.gm, "3,8"), 2u);
  b.gm.checkRoundTarget({3, 8});
  b.gm.checkRoundTarget({2, 9});  // a cell without items takes nothing
  b.h.steps(1);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 2);
  EXPECT_TRUE(b.gm.saveData->currentRoundItemDic.empty());
}

// Here the hit comes from the piece's own displayBonus and not from a direct call, which checks
// that a flip reaches the items under it.
TEST(RoundItemHitTest, AFlippedPieceHitsTheItemsOfItsCell) {
  MoveBoard b(5, roundOf(RoundType::Ice));
  b.lay({});
  b.gm.createRoundItem(RoundItemType::RoundItemIce, {3, 8});
  b.h.at(3, 8)->displayBonus();
  b.h.steps(1);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 1);
}

// Traces the three layers: the first hit leaves the text "2", the second leaves one layer with no
// number shown, the third clears the item. The plain Lock round runs the same course but scores 0.
TEST(RoundItemLayer3Test, ALayerGoesPerFrameAndTheThirdHitClearsIt) {
  for (RoundType t : {RoundType::LockLayer3, RoundType::RandomLockLayer3, RoundType::Lock}) {
    SCOPED_TRACE(static_cast<int>(t));
    MoveBoard b(5, roundOf(t));
    b.lay({});
    auto* lock = dynamic_cast<RoundItemLockLayer3*>(b.gm.createRoundItem(RoundItemType::RoundItemLockLayer3, {3, 8}));
    ASSERT_NE(lock, nullptr);
    b.gm.checkRoundTarget({3, 8});
    b.h.steps(1);
    EXPECT_EQ(lock->numberTxt_->text(), "2");
    EXPECT_EQ(listed(b.gm, "3,8"), 1u);
    b.gm.checkRoundTarget({3, 8});
    b.h.steps(1);
    EXPECT_EQ(lock->numberTxt_->text(), "");
    EXPECT_EQ(listed(b.gm, "3,8"), 1u);
    // The last layer shows no number but still closes the cell until the third hit is worked off.
    EXPECT_TRUE(b.gm.saveData->checkRoundItem("3,8"));
    b.gm.checkRoundTarget({3, 8});
    b.h.steps(1);
    EXPECT_EQ(listed(b.gm, "3,8"), 0u);
    EXPECT_EQ(b.gm.saveData->currentTargetCount, t == RoundType::Lock ? 0 : 1);
  }
}

// Hits given in the same frame are stored and worked off one layer per step. After two steps the
// item is still listed, after the third it is gone, and the goal rises by 1, not by 3.
TEST(RoundItemLayer3Test, ThreeHitsInOneBatchTakeThreeFrames) {
  MoveBoard b(5, roundOf(RoundType::LockLayer3));
  b.lay({});
  b.gm.createRoundItem(RoundItemType::RoundItemLockLayer3, {3, 8});
  for (int i = 0; i < 3; ++i) b.gm.checkRoundTarget({3, 8});
  b.h.steps(2);
  EXPECT_EQ(listed(b.gm, "3,8"), 1u);
  b.h.steps(1);
  EXPECT_EQ(listed(b.gm, "3,8"), 0u);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 1);
}

TEST(RoundItemLockCapTest, FollowsItsPieceDownTwoRowsAndClearsWhenItFallsOff) {
  MoveBoard b(5, roundOf(RoundType::LockCap));
  b.lay({});
  auto* lockCap = dynamic_cast<RoundItemLockCap*>(b.gm.createRoundItem(RoundItemType::RoundItemLockCap, {3, 8}));
  ASSERT_NE(lockCap, nullptr);
  Cap* cap = b.h.at(3, 8);
  // The lock cap is bound to the piece that stands in its cell when it is created, so the board
  // has to be laid first.
  EXPECT_EQ(lockCap->onCap.get(), cap);
  // The piece falls two rows: the cells below were emptied, as a removal does.
  Cap* below = b.h.at(3, 4);
  // The dictionary entry goes before the object is destroyed, so the cell never points to a dead
  // piece.
  b.gm.removeSafeDic({3, 4});
  engine::SceneObject::destroyImmediate(&below->object());
  b.gm.removeSafeDic({3, 8});
  // A fall changes three things that have to agree: the piece's own position, its dictionary entry
  // and its place on the screen. The test sets all of them by hand because no fall is played here.
  cap->setCapPosition({3, 4});
  b.gm.addSafeDic({3, 4}, cap);
  cap->transform().setLocalPosition(b.gm.glPositionByCapPosition({3, 4}));
  b.h.steps(1);
  // The lock cap has to move its own entry: the list of 3,8 empties, that of 3,4 gets it, and
  // posKey_ and the drawn place follow the piece.
  EXPECT_EQ(listed(b.gm, "3,8"), 0u);
  EXPECT_EQ(listed(b.gm, "3,4"), 1u);
  EXPECT_EQ(lockCap->posKey_, "3,4");
  EXPECT_EQ(lockCap->transform().localPosition().x, cap->transform().localPosition().x);
  EXPECT_EQ(lockCap->transform().localPosition().y, cap->transform().localPosition().y);
  // Hits do not clear it.
  for (int i = 0; i < 3; ++i) b.gm.checkRoundTarget({3, 4});
  b.h.steps(2);
  EXPECT_EQ(listed(b.gm, "3,4"), 1u);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 0);
  // Only the state of the piece underneath releases this item. The three hits before left it
  // listed with nothing counted; the piece falling off clears it and scores 1.
  cap->state = GameCharacterState::CapFallOff;
  b.h.steps(1);
  EXPECT_EQ(listed(b.gm, "3,4"), 0u);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 1);
  EXPECT_FALSE(lockCap->object().activeSelf());
}

TEST(RoundItemLockCapTest, RidesThePieceThatAConversionPutsInItsCell) {
  MoveBoard b(5, roundOf(RoundType::LockCap));
  b.lay({});
  auto* lockCap = dynamic_cast<RoundItemLockCap*>(b.gm.createRoundItem(RoundItemType::RoundItemLockCap, {3, 8}));
  Cap* old = b.h.at(3, 8);
  // The conversion replaces the piece in the cell, and the binding must pass to the new one at
  // once, before a step is played.
  Cap* next = b.gm.convertCapTo(old, CapType::Green);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(lockCap->onCap.get(), next);
  old->state = GameCharacterState::CapFallOff;  // the old piece leaving does not take the lock cap
  b.h.steps(1);
  EXPECT_EQ(listed(b.gm, "3,8"), 1u);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 0);
}

// The piece is taken out of the dictionary while the item is created and put back afterwards. The
// lock cap finds nothing to bind, does not bind later, and stays listed without scoring. The
// capture stands first so that it also sees the error logged at creation.
TEST(RoundItemLockCapTest, AnUnboundLockCapLogsAndNeverCounts) {
  engine::LogCapture log;
  MoveBoard b(5, roundOf(RoundType::LockCap));
  b.lay({});
  Cap* cap = b.h.at(3, 8);
  b.gm.removeSafeDic({3, 8});
  auto* lockCap = dynamic_cast<RoundItemLockCap*>(b.gm.createRoundItem(RoundItemType::RoundItemLockCap, {3, 8}));
  b.gm.addSafeDic({3, 8}, cap);
  EXPECT_TRUE(log.contains("lock cap not found", engine::LogLevel::Error));
  EXPECT_EQ(lockCap->onCap.get(), nullptr);
  b.gm.checkRoundTarget({3, 8});
  b.h.steps(3);
  EXPECT_TRUE(log.contains("LockCapItem this.onCap is null", engine::LogLevel::Error));
  EXPECT_EQ(listed(b.gm, "3,8"), 1u);
  EXPECT_EQ(b.gm.saveData->currentTargetCount, 0);
}

TEST(RoundItemCreateTest, KindNoneCreatesNothing) {
  MoveBoard b;
  b.lay({});
  EXPECT_EQ(b.gm.createRoundItem(RoundItemType::None, {3, 8}), nullptr);
  // A number that has no item behind it is treated like None: a null result and no entry in the
  // map.
  EXPECT_EQ(b.gm.createRoundItem(static_cast<RoundItemType>(9), {3, 8}), nullptr);
  EXPECT_TRUE(b.gm.saveData->currentRoundItemDic.empty());
}

TEST(RoundItemPlacementTest, TheFixedTableIsPlacedOnceTheFillHasEnded) {
  RoundFixture f = roundOf(RoundType::Ice, "3");
  // Each row is kind, x, y, so {1, 3, 8} and {2, 3, 8} put two items on cell 3,8. That cell is
  // closed because one of the two locks it, while 1,6 holds only the kind that does not.
  f.specifiedPositions = {{1, 1, 6}, {1, 3, 8}, {2, 3, 8}};
  MoveBoard b(7, f);
  EXPECT_EQ(listed(b.gm, "1,6"), 1u);
  EXPECT_EQ(listed(b.gm, "3,8"), 2u);
  EXPECT_TRUE(b.gm.saveData->checkRoundItem("3,8"));
  EXPECT_FALSE(b.gm.saveData->checkRoundItem("1,6"));
}

TEST(RoundItemPlacementTest, RandomRoundsPlaceTheGoalOnDistinctCellsOverManySeeds) {
  struct Case {
    RoundType round;
    RoundItemType kind;
  };
  const Case cases[] = {{RoundType::RandomIce, RoundItemType::RoundItemIce},
                        {RoundType::RandomLock, RoundItemType::RoundItemLock},
                        {RoundType::RandomLockCap, RoundItemType::RoundItemLockCap},
                        {RoundType::RandomLockLayer3, RoundItemType::RoundItemLockLayer3}};
  // Four round types with twelve seeds each make 48 boards. Eight keys with one item each prove
  // that the eight cells are distinct, since a cell drawn twice would show up as fewer keys or a
  // longer list.
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.round) << " seed " << seed);
      MoveBoard b(seed, roundOf(c.round, "8"));
      const auto entries = b.gm.saveData->currentRoundItemDic.entries();
      ASSERT_EQ(entries.size(), 8u);
      for (const auto& e : entries) {
        ASSERT_EQ(e.value.size(), 1u);
        EXPECT_EQ(e.value[0]->roundItemType, c.kind);
        EXPECT_EQ(e.value[0]->posKey_, e.key);
        // A lock cap must also have found its piece, and that piece must stand in the cell under
        // which the item is listed.
        if (auto* lc = dynamic_cast<RoundItemLockCap*>(e.value[0])) {
          EXPECT_EQ(lc->onCap->pos.ToPosKey(), e.key);
        }
      }
    }
  }
}

TEST(RoundItemPlacementTest, AShortfallIsLoggedWithTheRoundAndTheGoalKept) {
  // The random placement has already run when the MoveBoard is constructed, so the capture must
  // exist before it to catch the warning.
  engine::LogCapture log;
  MoveBoard b(3, roundOf(RoundType::RandomIce, "60"));
  const size_t placed = b.gm.saveData->currentRoundItemDic.size();
  EXPECT_LT(placed, 60u) << "61 draws with repetition do not find all 60 cells";
  // With 61 draws over 60 cells about 60 * (1 - (59/60)^61), or 38, different cells are to be
  // expected, so 20 is a loose lower bound that does not hang on the seed.
  EXPECT_GT(placed, 20u);
  EXPECT_TRUE(log.contains("round 2", engine::LogLevel::Warning));
  // The goal stays at 60 although fewer items lie on the board; the shortfall is only logged.
  EXPECT_EQ(b.gm.goalNumber(), 60);
}

// Mended: the fixed table's items that the random placement drops from the map leave the board too.
TEST(RoundItemPlacementTest, TheFixedItemsOfARandomRoundAreHiddenWhenDropped) {
  // The fixed rows use kinds other than the plain lock that this round places at random, so the
  // type alone tells the two dropped items from the four live ones.
  RoundFixture f = roundOf(RoundType::RandomLock, "4");
  f.specifiedPositions = {{4, 1, 6}, {5, 3, 8}};
  MoveBoard b(7, f);
  int ghosts = 0, live = 0;
  // The search includes hidden objects; without that the dropped items would not be found and the
  // count of 2 would fail.
  for (auto* item : b.gm.lockController->object().getComponentsInChildren<RoundItemBase>(true)) {
    if (item->roundItemType == RoundItemType::RoundItemLock) {
      ++live;
      EXPECT_TRUE(item->object().activeSelf());
      EXPECT_TRUE(item->isListed());
    } else {
      ++ghosts;
      EXPECT_FALSE(item->object().activeSelf());
      EXPECT_FALSE(item->startUpdate);
      EXPECT_FALSE(item->isListed());
    }
  }
  EXPECT_EQ(ghosts, 2);
  EXPECT_EQ(live, 4);
}

// The goal also sets how many coins are laid, and the number must be exact for each seed, neither
// short nor over.
TEST(RoundCoinsTest, ACoinGoalOf12PutsTwelveCoinsOnTheBoard) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    MoveBoard b(seed, roundOf(RoundType::CollectCoin, "12"));
    EXPECT_EQ(coins(b.gm), 12) << "seed " << seed;
  }
}

TEST(RoundCoinsTest, TheSecondPassTakesMultipliersAndStarsButNotLettersOrBlockers) {
  MoveBoard b(4, roundOf(RoundType::CollectCoin, "12"));
  // Three plain caps without a bonus; every other cell carries X2 or a star, but two letters and a blocker.
  b.lay({});
  // The index follows the dictionary's walk: 0 to 2 are plain, 3 and 4 become letters, 5 becomes
  // the blocker, and from 6 on even cells carry a star and odd ones X2. The later ifs overwrite
  // what the first assignment gave.
  int i = 0;
  b.gm.saveData->capDic.forEach([&i](const std::string&, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    c->bonusType = i < 3 ? CapBonusType::None : (i % 2 ? CapBonusType::X2 : CapBonusType::Star);
    if (i == 3 || i == 4) c->bonusType = CapBonusType::Letter;
    if (i == 5) c->type = CapType::Black;
    ++i;
  });
  // Only three caps are without a bonus, so a first pass over plain caps gives 3 coins and the
  // other 9 have to replace multipliers and stars.
  b.gm.addCoins();
  EXPECT_EQ(coins(b.gm), 12);
  int kept = 0;
  b.gm.saveData->capDic.forEach([&kept](const std::string&, const engine::Handle<Cap>& h) {
    if (h->bonusType == CapBonusType::Letter) ++kept;
    if (h->type == CapType::Black) {
      EXPECT_NE(h->bonusType, CapBonusType::Coin);
    }
  });
  // Both letters survive, so the second pass did not spend them to reach twelve.
  EXPECT_EQ(kept, 2);
}
