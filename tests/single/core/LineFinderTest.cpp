// The line search on small boards: tags, runs of five and six, gaps, colour
// None and black caps.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Checks which caps the manager's line search returns for a target cap, in what order and with
// which tags. Each board is laid from a short list of caps, and the search walks the lines through
// the target using the board's dictionary. Results are compared as cell keys where the order
// matters and as a count elsewhere.
std::vector<std::string> cellsOf(const std::vector<SingleCap*>& caps) {
  std::vector<std::string> out;
  for (auto* c : caps) out.push_back(c->pos.ToPosKey());
  return out;
}
}  // namespace

TEST(SingleLineFinderTest, TagsByLineFromTheTarget) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  // Red at (3,6) with N-S (3,8),(3,10); NW-SE (2,7),(1,8); NE-SW (4,7),(5,8).
  h.loadBoard({{3, 6, CapType::Red},
               {3, 8, CapType::Red},
               {3, 10, CapType::Red},
               {2, 7, CapType::Red},
               {1, 8, CapType::Red},
               {4, 7, CapType::Red},
               {5, 8, CapType::Red}});
  const auto found = gm.findhSameCapsByTargetCap(h.at(3, 6), gm.saveData->capDic);
  // The vertical line comes first, from its far end in to the target, then the two diagonals, also
  // from the outside in. The target lies on all three lines but is listed once, so three lines of
  // three give seven caps.
  EXPECT_EQ(cellsOf(found), (std::vector<std::string>{"3,10", "3,8", "3,6", "1,8", "2,7", "5,8", "4,7"}));
  EXPECT_EQ(h.at(3, 10)->tagIndex, 209);
  EXPECT_EQ(h.at(3, 6)->tagIndex, 209);  // found on the first line, keeps its tag
  EXPECT_EQ(h.at(1, 8)->tagIndex, 210);
  EXPECT_EQ(h.at(5, 8)->tagIndex, 211);
}

TEST(SingleLineFinderTest, RunsGapsAndCapsThatNeverMatch) {
  struct Case {
    const char* name;
    std::vector<CapSpec> caps;
    CapPosition target;
    size_t found;
  };
  // The search reaches two cells to each side of the target. From the centre of five that is 2 + 1
  // + 2 = 5. From (0,3) in a run of six there is one cap below and two above, so 4 are found and
  // (0,9) and (0,11) are left out. A run shorter than three gives 0.
  const std::vector<Case> cases = {
      {"fiveAtTheCentre",
       {{0, 1, CapType::Red}, {0, 3, CapType::Red}, {0, 5, CapType::Red}, {0, 7, CapType::Red}, {0, 9, CapType::Red}},
       {0, 5},
       5},
      {"sixFromTheSecond",
       {{0, 1, CapType::Red},
        {0, 3, CapType::Red},
        {0, 5, CapType::Red},
        {0, 7, CapType::Red},
        {0, 9, CapType::Red},
        {0, 11, CapType::Red}},
       {0, 3},
       4},
      {"twoAndAGap", {{0, 1, CapType::Red}, {0, 3, CapType::Red}, {0, 7, CapType::Red}}, {0, 3}, 0},
      {"twoAndAnotherColour",
       {{0, 1, CapType::Red}, {0, 3, CapType::Red}, {0, 5, CapType::Green}, {0, 7, CapType::Red}},
       {0, 3},
       0},
      {"blackTarget", {{0, 1, CapType::Black}, {0, 3, CapType::Black}, {0, 5, CapType::Black}}, {0, 3}, 0},
      {"specialsOfOneColour",
       {{0, 1, CapType::Red}, {0, 3, CapType::Red}, {0, 5, static_cast<CapType>(304)}},
       {0, 3},
       0},
  };
  for (const Case& c : cases) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    h.loadBoard(c.caps);
    // Paints the special red, so that its type and not its colour is what keeps it out of the
    // line. The null check comes first because the gap case has no cap at (0,5).
    if (SingleCap* paint = h.at(0, 5); paint && static_cast<int>(paint->type) == 304)
      paint->surfaceColor = CapColor::Red;
    EXPECT_EQ(gm.findhSameCapsByTargetCap(h.at(c.target.x, c.target.y), gm.saveData->capDic).size(), c.found) << c.name;
  }
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{0, 1, CapType::Red}, {0, 3, CapType::Red}, {0, 5, CapType::Red}});
  // The type stays Red and just the surface colour is taken away. Three caps that agree on None
  // must still not count as a line.
  for (int y : {1, 3, 5}) h.at(0, y)->surfaceColor = CapColor::None;
  EXPECT_TRUE(gm.findhSameCapsByTargetCap(h.at(0, 3), gm.saveData->capDic).empty());
}
