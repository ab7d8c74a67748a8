// The single board's grid and cell dictionary: positions and cells, neighbours,
// directions and turn angles, and the dictionary's walk order and edits.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
std::string cell(CapPosition p) { return p.ToPosKey(); }
}  // namespace

TEST(SingleBoardModelTest, CellsAndPositionsMapBothWays) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  struct Case {
    CapPosition cell;
    float x, y;
  };
  for (const Case& c : {Case{{0, 1}, 40, 196}, Case{{1, 0}, 120, 156}, Case{{7, 14}, 600, 716}}) {
    const engine::Vector3 p = gm.glPositionByCapPosition(c.cell);
    EXPECT_EQ(p.x, c.x) << cell(c.cell);
    EXPECT_EQ(p.y, c.y) << cell(c.cell);
    EXPECT_EQ(cell(gm.getCapPositionByGLPosition({p.x, p.y})), cell(c.cell));
  }
  struct Back {
    engine::Vector2 at;
    const char* cell;
  };
  for (const Back& b :
       {Back{{40, 130}, "0,1"}, Back{{-1, 300}, "-1,-1"}, Back{{700, 300}, "8,3"}, Back{{40, 115}, "-1,-1"}})
    EXPECT_EQ(cell(gm.getCapPositionByGLPosition(b.at)), b.cell) << b.at.x << "," << b.at.y;
}

TEST(SingleBoardModelTest, NeighboursDirectionsAndAngles) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard(SingleHarness::backgroundBoard({}));
  SingleCap* corner = h.at(0, 1);
  for (CapDirection d : {CapDirection::SW, CapDirection::NW, CapDirection::S})
    EXPECT_EQ(gm.capByCap(corner, d), nullptr) << static_cast<int>(d);
  EXPECT_EQ(gm.capByCap(corner, CapDirection::N), h.at(0, 3));
  EXPECT_EQ(gm.twoCapsDirection(h.at(2, 5), h.at(3, 6)), CapDirection::NE);
  EXPECT_EQ(gm.twoCapsDirection(h.at(2, 5), h.at(5, 6)), CapDirection::UNKOWN);
  const std::pair<CapDirection, float> angles[] = {
      {CapDirection::SE, 60}, {CapDirection::S, 0},    {CapDirection::SW, -60},  {CapDirection::NW, -120},
      {CapDirection::N, 180}, {CapDirection::NE, 120}, {CapDirection::UNKOWN, 0}};
  for (auto [d, a] : angles) EXPECT_EQ(SingleGameManager::getAngleByDir(d), a) << static_cast<int>(d);
}

TEST(SingleBoardModelTest, TheDictionaryWalksInSlotOrderAndReusesTheLastFreedSlot) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{1, 0, CapType::Red}, {3, 0, CapType::Green}, {5, 0, CapType::Blue}, {7, 0, CapType::Yellow}});
  SingleCap* blue = h.at(5, 0);
  gm.removeSafeDic({3, 0});
  gm.removeSafeDic({1, 0});
  gm.addSafeDic({0, 1}, blue);  // takes the slot freed last (that of 1,0)
  gm.addSafeDic({2, 1}, blue);  // then the one before it (that of 3,0)
  EXPECT_EQ(gm.saveData->capDic.keys(), (std::vector<std::string>{"0,1", "2,1", "5,0", "7,0"}));
  // A replaced key keeps its slot; the cap it held is then in no entry.
  SingleCap* yellow = h.at(7, 0);
  gm.addSafeDic({5, 0}, yellow);
  EXPECT_EQ(gm.saveData->capDic.keys(), (std::vector<std::string>{"0,1", "2,1", "5,0", "7,0"}));
  EXPECT_EQ(h.at(5, 0), yellow);
  // Moving a cap frees its old key only while that key still holds it.
  gm.changeCapPos({1, 2}, blue);  // blue's own pos (5,0) now holds yellow: left untouched
  EXPECT_EQ(h.at(5, 0), yellow);
  EXPECT_EQ(h.at(1, 2), blue);
  EXPECT_EQ(cell(blue->pos), "1,2");
  // The copy the moves-left count works on is compact: the walk of the copy is the walk of the board.
  SingleCapDictionary copy;
  gm.saveData->capDic.forEach([&copy](const std::string& k, const engine::Handle<SingleCap>& v) { copy.add(k, v); });
  EXPECT_EQ(copy.keys(), gm.saveData->capDic.keys());
}

TEST(SingleBoardModelTest, CapsByStateWalksTheDictionary) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{1, 0, CapType::Red}, {3, 0, CapType::Green}, {5, 0, CapType::Blue}});
  h.at(5, 0)->state = GameCharacterState::CapWillFlip;
  h.at(1, 0)->state = GameCharacterState::CapWillFlip;
  const auto marked = gm.capsByState(GameCharacterState::CapWillFlip);
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0], h.at(1, 0));
  EXPECT_EQ(marked[1], h.at(5, 0));
}

TEST(SingleBoardModelTest, CapsAreNamedByCellAndColour) {
  SingleHarness h;
  h.buildScene();
  h.loadBoard({{3, 4, CapType::Red}});
  SingleCap* cap = h.at(3, 4);
  EXPECT_EQ(cap->object().name(), "3_4:Red");
  // The shadow takes its cap's name when the two are linked.
  cap->setCapShadow(cap->capShadow.get());
  EXPECT_EQ(cap->capShadow->object().name(), "3_4:Red");
}
