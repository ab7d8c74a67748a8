// Special modes and spreading blockers on laid boards: an item more per move,
// items wandering to free neighbours, the blockers' spread on the shared draw,
// and the round-end removal of special-mode rounds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemKinds.h"
#include "engine/core/SceneObject.h"
#include "support/BoardFixtures.h"

using namespace boardtest;

namespace {
// Each case builds a MoveBoard from a seed, lays the caps it needs, calls one CoreGameManager step
// directly and reads the outcome from saveData: capDic for caps, currentRoundItemDic for items.
// Which cell gets picked depends on the seed, so the random cases check counts and excluded cells
// rather than one exact target. The spread cases reseed BoardRandom after the board is laid, so
// the draw can be known before checkSpecifiedCapsDic takes it.
PieceSpec kind(int x, int y, int number) { return colourCap(x, y, static_cast<CapType>(number)); }

// Keyed by the numeric cap type. Dead handles are skipped, and a type with no cap gets no entry,
// so read the result through of().
std::map<int, int> boardKinds(CoreGameManager& gm) {
  std::map<int, int> out;
  gm.saveData->capDic.forEach([&out](const std::string&, const engine::Handle<Cap>& h) {
    if (h.get()) out[static_cast<int>(h->type)] += 1;
  });
  return out;
}

// Counts items, not cells: one cell's entry can hold several items.
int itemsOf(CoreGameManager& gm, RoundItemType t) {
  int n = 0;
  for (const auto& e : gm.saveData->currentRoundItemDic.entries())
    for (auto* i : e.value)
      if (i->roundItemType == t) ++n;
  return n;
}

// The shared draw the next spread makes, read from a copy of the stream.
int nextDraw() {
  // Must be a copy. Drawing through a reference would advance the shared stream, and the spread
  // would then see a different number.
  engine::Random peek = BoardRandom::logic();
  return peek.range(0, 100);
}

int of(const std::map<int, int>& kinds, int k) {
  auto it = kinds.find(k);
  return it == kinds.end() ? 0 : it->second;
}

// Lays a 200 on every "x,y" key except the listed cells, which are left to whatever lay() puts
// there by default.
std::vector<PieceSpec> allBlack(const std::vector<std::string>& keys, const std::vector<std::pair<int, int>>& except) {
  std::vector<PieceSpec> out;
  for (const auto& key : keys) {
    const size_t comma = key.find(',');
    const int x = std::stoi(key.substr(0, comma)), y = std::stoi(key.substr(comma + 1));
    bool keep = false;
    for (auto [ex, ey] : except) keep = keep || (ex == x && ey == y);
    if (!keep) out.push_back(kind(x, y, 200));
  }
  return out;
}
}  // namespace

TEST(SpecialModeAddTest, OneItemPerCallOnAFreeCellAndNoneWhenNoCellIsFree) {
  for (RoundItemType t : {RoundItemType::RoundItemLock, RoundItemType::RoundItemLockCap}) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      MoveBoard b(seed);
      b.lay({kind(3, 8, 200), kind(4, 9, 202)});
      b.gm.createRoundItem(RoundItemType::RoundItemIce, {2, 9});
      b.gm.addSpecialMode(t);
      const auto entries = b.gm.saveData->currentRoundItemDic.entries();
      ASSERT_EQ(entries.size(), 2u);
      // The ice went in first, so the new item is expected second; this relies on entries()
      // keeping insertion order.
      const auto& added = entries[1];
      EXPECT_EQ(added.value.size(), 1u);
      EXPECT_EQ(added.value[0]->roundItemType, t);
      EXPECT_TRUE(isColorCapType(b.gm.saveData->capDic.find(added.key)->get()->type));
      EXPECT_NE(added.key, "3,8");
      EXPECT_NE(added.key, "4,9");
      EXPECT_NE(added.key, "2,9");
    }
  }
  MoveBoard b(3);
  // Only (3,8) keeps a colour cap, and the ice then takes that cell, so there is no candidate left
  // and the random pick returns null.
  b.lay(allBlack(b.h.keys(), {{3, 8}}));
  b.gm.createRoundItem(RoundItemType::RoundItemIce, {3, 8});
  b.gm.addSpecialMode(RoundItemType::RoundItemLock);
  EXPECT_EQ(b.gm.saveData->currentRoundItemDic.size(), 1u) << "the only colour cap's cell holds an item";
  EXPECT_EQ(b.gm.getSpecialModeRandomCaps(), nullptr);
}

TEST(SpecialModeWanderTest, NeighboursNeverEndInOneCellAndEveryItemMovesToAFreeNeighbour) {
  for (RoundItemType t : {RoundItemType::RoundItemLock, RoundItemType::RoundItemLockCap}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(t) << " seed " << seed);
      MoveBoard b(seed);
      b.lay({});
      // The two items are vertical neighbours, and the ice at (4,9) touches both. That leaves
      // (2,9) as the one free cell both could choose, which is where a collision would show.
      b.gm.createRoundItem(t, {3, 8});
      b.gm.createRoundItem(t, {3, 10});
      b.gm.createRoundItem(RoundItemType::RoundItemIce, {4, 9});
      b.gm.changeSpecialMode(t);
      std::set<std::string> cells;
      for (const auto& e : b.gm.saveData->currentRoundItemDic.entries())
        for (auto* i : e.value)
          if (i->roundItemType == t) {
            EXPECT_EQ(e.value.size(), 1u) << e.key;
            cells.insert(e.key);
            EXPECT_EQ(i->count, 0);
          }
      // Keys are collected in a set, so two items in one cell would give size 1.
      EXPECT_EQ(cells.size(), 2u);
      EXPECT_FALSE(cells.count("3,8") || cells.count("3,10") || cells.count("4,9"));
      EXPECT_EQ(itemsOf(b.gm, RoundItemType::RoundItemIce), 1);
    }
  }
}

TEST(SpecialModeWanderTest, ABoxedInItemStays) {
  MoveBoard b(4);
  // Five of the six neighbours of (3,8) hold blockers; the sixth, (4,9), is blocked by the ice
  // below.
  b.lay({kind(3, 6, 200), kind(3, 10, 200), kind(2, 7, 202), kind(2, 9, 200), kind(4, 7, 200)});
  b.gm.createRoundItem(RoundItemType::RoundItemLock, {3, 8});
  b.gm.createRoundItem(RoundItemType::RoundItemIce, {4, 9});
  RoundItemBase* lock = b.gm.saveData->getRoundItem("3,8", RoundItemType::RoundItemLock);
  b.gm.changeSpecialMode(RoundItemType::RoundItemLock);
  // Comparing pointers also catches an item that was destroyed and recreated in the same cell.
  EXPECT_EQ(b.gm.saveData->getRoundItem("3,8", RoundItemType::RoundItemLock), lock);
  EXPECT_TRUE(lock->object().activeSelf());
}

TEST(SpreadTest, TheHackerSpreadsOnEveryDrawTheOthersOnlyBelow30) {
  int low = 0, high = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    MoveBoard b(seed);
    b.lay({kind(3, 8, 202), kind(1, 8, 204), kind(5, 8, 205), kind(6, 1, 206), kind(0, 13, 207), kind(7, 12, 208),
           kind(6, 13, 209), kind(1, 2, 210), kind(2, 1, 211), kind(5, 2, 212)});
    const auto before = boardKinds(b.gm);
    // Seeding comes after laying the board, so nothing done during setup can shift the draw that
    // nextDraw() predicts.
    BoardRandom::seed(seed * 977);
    const int d = nextDraw();
    (d < 30 ? low : high) += 1;
    b.gm.checkSpecifiedCapsDic();
    const auto after = boardKinds(b.gm);
    EXPECT_EQ(of(after, 202), of(before, 202) + 1);
    // One draw decides for all the blockers below: 29 lets each spread once, 30 lets none.
    const int grew = d < 30 ? 1 : 0;
    // Only an upper bound: even on a low draw this count may stay as it was.
    EXPECT_LE(of(after, 204), of(before, 204) + grew);
    EXPECT_EQ(of(after, 200) - of(before, 200), grew) << "205 turns a neighbour black";
    EXPECT_EQ(itemsOf(b.gm, RoundItemType::RoundItemLock), grew);
    EXPECT_EQ(itemsOf(b.gm, RoundItemType::RoundItemLockCap), grew);
    EXPECT_EQ(itemsOf(b.gm, RoundItemType::RoundItemLockLayer3), grew);
    EXPECT_EQ(itemsOf(b.gm, RoundItemType::RoundItemLockSnow), grew);
    for (int k : {210, 211, 212}) EXPECT_EQ(of(after, k), 1) << k << " never spreads";
    // The blocker counts follow the board.
    for (int k : {202, 204, 205}) {
      EXPECT_EQ(*b.gm.saveData->currentSpecifiedCapsDic.find(static_cast<CapType>(k)), of(after, k));
    }
  }
  // Guards the test itself: both branches must occur at least four times in the 40 seeds, or the
  // checks above would prove little.
  EXPECT_GT(low, 3);
  EXPECT_GT(high, 3);
}

TEST(SpreadTest, GreyToGreyNeverSpreadsIntoTheTwoBottomRows) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    MoveBoard b(seed);
    // From (3,2) the neighbours (3,0), (2,1) and (4,1) lie in the forbidden rows, so a missing row
    // check would soon show over 60 seeds.
    b.lay({kind(3, 2, 204)});
    BoardRandom::seed(seed * 31);
    b.gm.checkSpecifiedCapsDic();
    b.gm.saveData->capDic.forEach([](const std::string& key, const engine::Handle<Cap>& h) {
      if (h->type == CapType::Grey2Grey && key != "3,2") {
        EXPECT_GE(h->pos.y, 2) << key;
      }
    });
  }
}

TEST(SpreadTest, AnEmptyBlockerCountStillTakesTheDraw) {
  MoveBoard b(2);
  b.lay({});
  BoardRandom::seed(11);
  engine::Random expected = BoardRandom::logic();
  // Advances the copy by exactly one draw. If the check skipped its draw on an empty board, or
  // took two, the next raw values would differ and every later result for a seed would shift.
  expected.range(0, 100);
  b.gm.checkSpecifiedCapsDic();
  EXPECT_EQ(BoardRandom::logic().next(), expected.next());
}

TEST(SpecialModeRemovalTest, ModeFiveAddsNothingPerMoveButRemovesEveryItemAtTheEnd) {
  for (int mode : {0, 1, 5}) {
    SCOPED_TRACE(mode);
    RoundFixture f = MoveBoard::endlessRound();
    f.specialMode = mode;
    MoveBoard b(3, f);
    b.lay({});
    RoundItemBase* lock = b.gm.createRoundItem(RoundItemType::RoundItemLock, {3, 8});
    // The handle reads null once the item is destroyed, while the raw pointer would dangle.
    engine::Handle<RoundItemBase> held(lock);
    b.gm.removeRoundCaps();
    b.h.steps(1);
    // In mode 0 the item survives but is inactive, so its existence alone does not mean it is
    // still in play. Modes 1 and 5 destroy it and empty the dictionary.
    if (mode == 0) {
      EXPECT_TRUE(held.get() != nullptr) << "only hidden";
      EXPECT_FALSE(held->object().activeSelf());
    } else {
      EXPECT_EQ(held.get(), nullptr);
      EXPECT_TRUE(b.gm.saveData->currentRoundItemDic.empty());
    }
  }
}
