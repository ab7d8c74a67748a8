// The line search as a table of small boards: which pieces, in which order,
// with which tags, from which target.
#include <gtest/gtest.h>

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "support/BoardFixtures.h"

using boardtest::colourCap;
using boardtest::PieceSpec;

namespace {
constexpr CapType R = CapType::Red;
constexpr CapType G = CapType::Green;

// The keys keep the order of the search result, so comparing them checks the order as well as the
// pieces. Each pointer is read without a null check.
std::vector<std::string> keysOf(const std::vector<Cap*>& caps) {
  std::vector<std::string> out;
  for (Cap* c : caps) out.push_back(c->pos.ToPosKey());
  return out;
}
}  // namespace

// Every row that finds a line lists it from the highest y to the lowest, wherever the target sits:
// the NW-SE row gives 2,9 then 3,8 then 4,7. Neighbours in a column are two apart in y, diagonal
// ones one apart in both x and y. The search reaches two cells from the target, so a run of 4 seen
// from its end 3,4 stops at 3,8 and leaves out 3,10.
TEST(LineSearchTest, TableOfSmallBoards) {
  const struct {
    const char* name;
    std::vector<PieceSpec> pieces;
    CapPosition target;
    // An empty list means the search must return nothing at all, not even the target.
    std::vector<std::string> found;
  } cases[] = {
      {"column, target in the middle",
       {colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R)},
       {3, 8},
       {"3,10", "3,8", "3,6"}},
      {"column, target at the lower end",
       {colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R)},
       {3, 6},
       {"3,10", "3,8", "3,6"}},
      {"column, target at the upper end",
       {colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R)},
       {3, 10},
       {"3,10", "3,8", "3,6"}},
      {"column at the board's foot (windows off the board skipped)",
       {colourCap(0, 1, R), colourCap(0, 3, R), colourCap(0, 5, R)},
       {0, 1},
       {"0,5", "0,3", "0,1"}},
      {"NW-SE diagonal", {colourCap(2, 9, R), colourCap(3, 8, R), colourCap(4, 7, R)}, {3, 8}, {"2,9", "3,8", "4,7"}},
      {"NE-SW diagonal", {colourCap(2, 7, R), colourCap(3, 8, R), colourCap(4, 9, R)}, {3, 8}, {"4,9", "3,8", "2,7"}},
      {"a blocker in the middle",
       {colourCap(3, 6, R), colourCap(3, 8, CapType::Black), colourCap(3, 10, R)},
       {3, 6},
       {}},
      {"another colour in the middle", {colourCap(3, 6, R), colourCap(3, 8, G), colourCap(3, 10, R)}, {3, 6}, {}},
      {"a special cap never matches",
       {colourCap(3, 6, R), colourCap(3, 8, CapType::Alien), colourCap(3, 10, R)},
       {3, 6},
       {}},
      {"two alone", {colourCap(3, 8, R), colourCap(3, 10, R)}, {3, 8}, {}},
      {"an empty cell beyond the run breaks nothing",
       {colourCap(3, 8, R), colourCap(3, 10, R), colourCap(3, 6, R)},
       {3, 10},
       {"3,10", "3,8", "3,6"}},
      {"run of 4 from its end",
       {colourCap(3, 4, R), colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R)},
       {3, 4},
       {"3,8", "3,6", "3,4"}},
      {"run of 4 from an inner piece",
       {colourCap(3, 4, R), colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R)},
       {3, 6},
       {"3,10", "3,8", "3,6", "3,4"}},
      {"run of 5 from its centre",
       {colourCap(3, 4, R), colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R), colourCap(3, 12, R)},
       {3, 8},
       {"3,12", "3,10", "3,8", "3,6", "3,4"}},
      {"run of 6: only two cells each way",
       {colourCap(3, 2, R), colourCap(3, 4, R), colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R),
        colourCap(3, 12, R)},
       {3, 6},
       {"3,10", "3,8", "3,6", "3,4", "3,2"}},
      {"a wrong colour ends a short run only",
       {colourCap(3, 8, R), colourCap(3, 10, R), colourCap(3, 12, R), colourCap(3, 6, G)},
       {3, 8},
       {"3,12", "3,10", "3,8"}},
  };
  for (auto& c : cases) {
    // A new harness for each row keeps the pieces and tags of one board out of the next.
    boardtest::BoardHarness h;
    h.buildScene();
    h.loadBoard(c.pieces);
    Cap* target = h.at(c.target.x, c.target.y);
    // A missing target ends the whole test, as there is nothing to search from; a wrong result
    // below only fails its row and the loop goes on.
    ASSERT_NE(target, nullptr) << c.name;
    EXPECT_EQ(keysOf(h.gm().findhSameCapsByTargetCap(target, h.gm().saveData->capDic)), c.found) << c.name;
  }
}

TEST(LineSearchTest, ACrossIsOneBatchWithTheTargetInTheFirstAxisGroup) {
  boardtest::BoardHarness h;
  h.buildScene();
  PieceSpec t = colourCap(3, 8, R);
  // The bonus gives its term in the tag a value of 1; without it the sum below would be 211 and a
  // dropped term would not show.
  t.bonus = CapBonusType::X2;
  h.loadBoard({t, colourCap(3, 10, R), colourCap(3, 12, R), colourCap(2, 9, R), colourCap(4, 7, R)});
  Cap* target = h.at(3, 8);
  auto found = h.gm().findhSameCapsByTargetCap(target, h.gm().saveData->capDic);
  // The target lies on both lines but is listed once, with the column; the diagonal adds just its
  // other two pieces.
  EXPECT_EQ(keysOf(found), (std::vector<std::string>{"3,12", "3,10", "3,8", "2,9", "4,7"}));
  // This comes to 212 for the column, and the diagonal's own pieces carry 213.
  const int tag = 100 + 3 + 8 + 1 + 100;  // type + x + y + bonus + 100
  EXPECT_EQ(target->tagIndex, tag);
  EXPECT_EQ(h.at(3, 12)->tagIndex, tag);
  EXPECT_EQ(h.at(2, 9)->tagIndex, tag + 1);
  EXPECT_EQ(h.at(4, 7)->tagIndex, tag + 1);
}

TEST(LineSearchTest, NoLineForBlockersOrTheColourNone) {
  boardtest::BoardHarness h;
  h.buildScene();
  PieceSpec none = colourCap(3, 8, R);
  // The type stays Red and only the colour is None, so the empty result for this column depends on
  // the colour.
  none.colour = CapColor::None;
  PieceSpec a = colourCap(3, 10, R), b = colourCap(3, 12, R);
  a.colour = b.colour = CapColor::None;
  // Both columns hold three neighbours at y 8, 10 and 12, long enough for a line if their kind
  // allowed one.
  h.loadBoard({none, a, b, colourCap(5, 8, CapType::Black), colourCap(5, 10, CapType::Black),
               colourCap(5, 12, CapType::Black)});
  EXPECT_TRUE(h.gm().findhSameCapsByTargetCap(h.at(3, 8), h.gm().saveData->capDic).empty());
  EXPECT_TRUE(h.gm().findhSameCapsByTargetCap(h.at(5, 8), h.gm().saveData->capDic).empty());
}
