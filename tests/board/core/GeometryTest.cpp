// Board geometry: cell keys, the 60 cells, neighbours and their angles, both
// position maps with their truncation, and the cell dictionary's operations.
#include <gtest/gtest.h>

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "framework/actions/NSActions.h"
#include "support/BoardHarness.h"

using boardtest::BoardHarness;
using boardtest::PieceSpec;

TEST(CapPositionTest, KeysAreDecimalPairs) {
  const struct {
    int x, y;
    const char* key;
  } cases[] = {{3, 8, "3,8"}, {0, 1, "0,1"}, {-1, -1, "-1,-1"}, {7, 14, "7,14"}, {1, 15, "1,15"}, {10, 0, "10,0"}};
  for (auto& c : cases) EXPECT_EQ(CapPosition(c.x, c.y).ToPosKey(), c.key);
}

TEST(CapPositionTest, TheBoardHasSixtyCells) {
  int count = 0;
  for (int x = -1; x <= 8; ++x)
    for (int y = -1; y <= 16; ++y) {
      bool expected = x >= 0 && x <= 7 && y >= 0 && y <= 14 && (x + y) % 2 == 1;
      EXPECT_EQ(CapPosition(x, y).isOnBoard(), expected) << x << "," << y;
      count += expected;
    }
  EXPECT_EQ(count, 60);
  EXPECT_TRUE(CapPosition(0, 1).isOnBoard());
  EXPECT_TRUE(CapPosition(1, 0).isOnBoard());
  EXPECT_FALSE(CapPosition(0, 0).isOnBoard());
  EXPECT_FALSE(CapPosition(1, 15).isOnBoard());
}

TEST(GeometryTest, NeighbourOffsetsAndAngles) {
  const struct {
    CapDirection d;
    int dx, dy;
    float angle;
  } cases[] = {{CapDirection::SE, 1, -1, 60.f},   {CapDirection::S, 0, -2, 0.f},  {CapDirection::SW, -1, -1, -60.f},
               {CapDirection::NW, -1, 1, -120.f}, {CapDirection::N, 0, 2, 180.f}, {CapDirection::NE, 1, 1, 120.f}};
  for (auto& c : cases) {
    CapPosition n = CoreGameManager::neighbourPosition({3, 8}, c.d);
    EXPECT_EQ(n, CapPosition(3 + c.dx, 8 + c.dy)) << NSEnumName(c.d);
    EXPECT_FLOAT_EQ(CoreGameManager::getAngleByDir(c.d), c.angle);
  }
  EXPECT_EQ(CoreGameManager::neighbourPosition({3, 8}, CapDirection::UNKOWN), CapPosition(-1, -1));
  EXPECT_EQ(CoreGameManager::neighbourPosition({3, 8}, static_cast<CapDirection>(42)), CapPosition(-1, -1));
  EXPECT_FLOAT_EQ(CoreGameManager::getAngleByDir(CapDirection::UNKOWN), 0.f);
}

class BoardGeometryTest : public ::testing::Test {
 protected:
  BoardHarness h;
  CoreGameManager* gm = &h.buildScene();
};

TEST_F(BoardGeometryTest, CellCentres) {
  const struct {
    int x, y;
    float px, py;
  } cases[] = {
      {0, 1, 40.f, 196.f}, {1, 0, 120.f, 156.f}, {3, 8, 280.f, 476.f}, {7, 14, 600.f, 716.f}, {0, 13, 40.f, 676.f}};
  for (auto& c : cases) {
    engine::Vector3 p = gm->glPositionByCapPosition({c.x, c.y});
    EXPECT_FLOAT_EQ(p.x, c.px);
    EXPECT_FLOAT_EQ(p.y, c.py);
    EXPECT_FLOAT_EQ(p.z, 0.f);
    EXPECT_EQ(gm->getCapPositionByGLPosition({p.x, p.y}), CapPosition(c.x, c.y));
  }
}

TEST_F(BoardGeometryTest, PositionToCellTruncation) {
  const struct {
    float gx, gy;
    int x, y;
  } cases[] = {
      {10.f, 126.f, 0, 1},     // the lowest half cell of an even column still gives row 1
      {90.f, 126.f, 1, 0},     // the same height in column 1
      {-0.5f, 200.f, -1, -1},  // left of the origin
      {40.f, 115.9f, -1, -1},  // below the origin
      {79.9f, 195.9f, 0, 1},      {80.f, 195.9f, 1, 0},   {80.f, 196.f, 1, 2}, {0.f, 116.f + 119.9f, 0, 1},
      {0.f, 116.f + 120.f, 0, 3}, {700.f, 2000.f, 8, 47},  // no upper bound: cells off the board
  };
  for (auto& c : cases)
    EXPECT_EQ(gm->getCapPositionByGLPosition({c.gx, c.gy}), CapPosition(c.x, c.y)) << c.gx << "," << c.gy;
}

TEST_F(BoardGeometryTest, NeighboursOnTheBoard) {
  h.loadBoard({{0, 5}, {1, 4}, {1, 6}, {0, 7}, {0, 3}, {0, 13}, {1, 14}, {0, 11}});
  Cap* c05 = h.at(0, 5);
  EXPECT_EQ(gm->capByCap(c05, CapDirection::SE), h.at(1, 4));
  EXPECT_EQ(gm->capByCap(c05, CapDirection::NE), h.at(1, 6));
  EXPECT_EQ(gm->capByCap(c05, CapDirection::N), h.at(0, 7));
  EXPECT_EQ(gm->capByCap(c05, CapDirection::S), h.at(0, 3));
  EXPECT_EQ(gm->capByCap(c05, CapDirection::SW), nullptr);
  EXPECT_EQ(gm->capByCap(c05, CapDirection::NW), nullptr);
  EXPECT_EQ(gm->capByCap(c05, CapDirection::UNKOWN), nullptr);
  EXPECT_EQ(gm->capByCap(h.at(0, 13), CapDirection::N), nullptr);
  EXPECT_EQ(gm->capByCap(h.at(1, 14), CapDirection::N), nullptr);
  EXPECT_EQ(gm->twoCapsDirection(c05, h.at(1, 4)), CapDirection::SE);
  EXPECT_EQ(gm->twoCapsDirection(h.at(1, 4), c05), CapDirection::NW);
  EXPECT_EQ(gm->twoCapsDirection(h.at(0, 3), c05), CapDirection::N);
  EXPECT_EQ(gm->twoCapsDirection(h.at(0, 3), h.at(0, 7)), CapDirection::UNKOWN);  // two cells apart
}

TEST_F(BoardGeometryTest, DictionaryReplaceRemoveAndMove) {
  h.loadBoard({{0, 1}, {0, 3}, {0, 5}});
  Cap* a = h.at(0, 1);
  Cap* b = h.at(0, 3);
  Cap* c = h.at(0, 5);
  EXPECT_EQ(h.keys(), (std::vector<std::string>{"0,1", "0,3", "0,5"}));
  // Moving a onto b's key replaces that entry in place; b's later move does not remove a again.
  gm->changeCapPos({0, 3}, a);
  EXPECT_EQ(h.keys(), (std::vector<std::string>{"0,3", "0,5"}));
  EXPECT_EQ(h.at(0, 3), a);
  gm->changeCapPos({0, 1}, b);
  EXPECT_EQ(h.at(0, 3), a);
  EXPECT_EQ(h.at(0, 1), b);
  // The freed slot of "0,1" is taken again by the new key: walk order follows the slots.
  EXPECT_EQ(h.keys(), (std::vector<std::string>{"0,1", "0,3", "0,5"}));
  gm->removeSafeDic({0, 3});
  gm->removeSafeDic({0, 3});
  gm->removeSafeDic({6, 6});
  EXPECT_EQ(h.keys(), (std::vector<std::string>{"0,1", "0,5"}));
  gm->addSafeDic({0, 9}, a);
  EXPECT_EQ(h.keys(), (std::vector<std::string>{"0,1", "0,9", "0,5"}));
  // addSafeDic stores under the given cell, not under the piece's own.
  EXPECT_EQ(a->pos, CapPosition(0, 3));
  // Two pieces trade cells.
  gm->changeCapPos({0, 5}, b);
  gm->changeCapPos({0, 1}, c);
  EXPECT_EQ(h.at(0, 5), b);
  EXPECT_EQ(h.at(0, 1), c);
  EXPECT_EQ(b->pos, CapPosition(0, 5));
  EXPECT_EQ(c->pos, CapPosition(0, 1));
}

TEST(OrderedDictionaryTest, WalkOrderReusesTheLastFreedSlot) {
  OrderedDictionary<std::string, int> d;
  for (const char* k : {"a", "b", "c", "d"}) d.set(k, 1);
  d.remove("b");
  d.remove("d");
  d.set("e", 2);  // takes d's slot (freed last)
  d.set("f", 3);  // takes b's slot
  d.set("g", 4);  // a new slot at the end
  d.set("a", 9);  // replacing keeps the slot
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "f", "c", "e", "g"}));
  EXPECT_EQ(*d.find("a"), 9);
  EXPECT_FALSE(d.add("c", 0));
  EXPECT_EQ(d["zz"], 0);
  EXPECT_EQ(d.size(), 6u);
  d.clear();
  d.set("x", 1);
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"x"}));
}
