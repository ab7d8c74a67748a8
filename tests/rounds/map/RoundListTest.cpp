// The adventure map in the lobby scene: the first window around the round to
// show, the published round range, the shift toward that round's node, the
// coasting after a release, a drag through every chapter and back, and the
// chapter panel's filling (closed chapters, nodes past a chapter, a missing
// round row).
#include <gtest/gtest.h>

#include "app/records/RoundChapters.h"
#include "engine/ui/Image.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

// Reads the open lobby's map from outside: the tests learn which chapter panels exist and where
// they stand, and compare these with the values the map publishes in the game manager. Both
// helpers go through map(), so a lobby must be open before either is called.
class RoundListTest : public RoundsTest {
 protected:
  // Walks the slot of each chapter and keeps those holding a panel, so the result is ascending and
  // may be compared with a plain list.
  std::vector<int> panels() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(map()->roundBigs.size()); ++i)
      if (map()->panel(i)) out.push_back(i);
    return out;
  }
  // The panel must exist, since the pointer is used unchecked; the tests ask for the current
  // chapter or for one they have just found built.
  float y(int index) const { return map()->panel(index)->transform().localPosition().y; }
};

TEST_F(RoundListTest, TheMapIsBuiltAroundTheRoundToShow) {
  struct Case {
    const char* what;
    int gameRound;
    int passed;  // playerData.round; -99 absent
    int built;
    std::vector<int> panels;
    std::vector<float> ys;
    int minShow, maxShow;
  };
  // Neighbouring panels lie 2000 apart, with the chapter of the round at 0 unless its node is
  // high. For round 55 that is index 5 at 0, with 4 at -2000 and 6 at 2000, and the published
  // range 41 to 70 spans the rounds of all three panels.
  const Case cases[] = {
      {"a new player", 0, 0, 1, {0, 1, 2}, {0.f, 2000.f, 4000.f}, 1, 30},
      {"a player without a record of rounds", 0, -99, 1, {0, 1, 2}, {0.f, 2000.f, 4000.f}, 1, 30},
      {"the highest round passed", 0, 55, 55, {4, 5, 6}, {-2000.f, 0.f, 2000.f}, 41, 70},
      {"the handed-over round first", 56, 3, 56, {4, 5, 6}, {-2000.f, 0.f, 2000.f}, 41, 70},
      // Round 167 is the 18th node of its panel, at y 830: the panels move down by 150.
      {"a node high on its panel", 167, 166, 167, {10, 11, 12}, {-2150.f, -150.f, 1850.f}, 100, 185},
  };
  for (const Case& c : cases) {
    // Each case starts the application anew, so neither panels nor a published range carry over
    // from the case before.
    startApplication();
    AppScenes::registerAll();
    player(0);
    // Both values must stand before the lobby opens, because the map chooses its round while it is
    // built: a gameRound other than 0 wins over the passed round, and with neither usable it falls
    // back to round 1.
    gm_->playerData->round = c.passed;
    gm_->gameRound = c.gameRound;
    openLobby();
    ASSERT_NE(map(), nullptr) << c.what;
    EXPECT_EQ(map()->gameRound, c.built) << c.what;
    // Stops the test on a mismatch, since the next line reads the position of each expected panel
    // and would reach through a missing one.
    ASSERT_EQ(panels(), c.panels) << c.what;
    for (size_t k = 0; k < c.panels.size(); ++k) EXPECT_FLOAT_EQ(y(c.panels[k]), c.ys[k]) << c.what;
    EXPECT_EQ(gm_->minShowRound, c.minShow) << c.what;
    EXPECT_EQ(gm_->maxShowRound, c.maxShow) << c.what;
    EXPECT_EQ(map()->panel(c.panels[0])->object().name(), "roundBigs_" + std::to_string(c.panels[0]));
  }
}

TEST_F(RoundListTest, TheMapsChaptersLeaveTheActivityRowsOut) {
  auto chapters = RoundList::mapChapters();
  ASSERT_FALSE(chapters.empty());
  for (auto& c : chapters) {
    EXPECT_LT(c->id(), ClassicRoundBig::ActivityMemoryId);
    EXPECT_LE(c->endRound, GameManager::Max_Round);
  }
  // The bound in the loop would also pass for a table cut short; this makes the last chapter reach
  // the final round exactly.
  EXPECT_EQ(chapters.back()->endRound, GameManager::Max_Round);
}

TEST_F(RoundListTest, AReleaseCoastsForTwiceTheRotateDuration) {
  player(0);
  openLobby();
  RoundList* m = map();
  struct Case {
    float dragY;  // pointer pixels: the step is half of it
    float duration;
  };
  // A drag of 20 pixels is a step of 10 and gives 0.390625. The cases share one map, so each drag
  // starts where the previous coasting ended.
  const Case cases[] = {{20.f, 0.390625f}, {200.f, 1.f}, {4.f, 0.25f}};
  for (const Case& c : cases) {
    m->dragBy({0.f, -c.dragY});
    m->release();
    EXPECT_FLOAT_EQ(m->rotateDuration_, c.duration) << c.dragY;
    EXPECT_LE(m->lastTouchDetal_.magnitude(), RoundList::MaxSqlDetalLength + 1e-4f);
    // Stops 0.1 short of the expected end, where one more frame must still move the panel; the 0.2
    // added below passes that end. For the first case the end is at 0.78125 and the first look at
    // 0.68125.
    advance(2.f * c.duration - 0.1f);
    const float moving = y(m->currentIndex);
    frame();
    EXPECT_NE(y(m->currentIndex), moving) << "still coasting " << c.dragY;
    advance(0.2f);
    const float still = y(m->currentIndex);
    frame();
    EXPECT_EQ(y(m->currentIndex), still) << "coasting has ended " << c.dragY;
  }
}

TEST_F(RoundListTest, ADragThroughEveryChapterAndBackKeepsTheWindowSmall) {
  player(0);
  openLobby();
  RoundList* m = map();
  const int minShow = gm_->minShowRound, maxShow = gm_->maxShowRound;
  const int last = static_cast<int>(m->classicRoundBigs.size()) - 1;
  int most = 0;
  // The cap on the steps turns a map that stops advancing into a failed expectation instead of an
  // endless loop.
  for (int i = 0; i < 5000 && m->currentIndex < last; ++i) {
    m->rotateSphere({0.f, -400.f, 0.f});
    most = std::max(most, m->panelCount());
  }
  EXPECT_EQ(m->currentIndex, last);
  // Reaching chapter 0 is not enough, as its panel may arrive off its rest position. Further
  // upward steps snap it to exactly 0, which is why the float can be compared with ==.
  for (int i = 0; i < 5000 && !(m->currentIndex == 0 && y(0) == 0.f); ++i) {
    m->rotateSphere({0.f, 400.f, 0.f});
    most = std::max(most, m->panelCount());
  }
  EXPECT_EQ(m->currentIndex, 0);
  EXPECT_LE(most, 4);
  EXPECT_EQ(panels(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(gm_->minShowRound, minShow);
  EXPECT_EQ(gm_->maxShowRound, maxShow);
}

TEST_F(RoundListTest, APanelFillsItsChaptersNodesAndHidesTheRest) {
  player(0);
  openLobby();
  NSUICanvas* ui = gm_->canvas();
  auto closed = std::make_shared<ClassicRoundBig>();
  closed->setId(77);
  // Ten rounds, 5 to 14, of which the table has rows for 5 to 10. Rounds 11 to 14 thus belong to
  // the chapter yet have no row, and the nodes after them lie past its end; both kinds must be
  // hidden.
  closed->startRound = 5;
  closed->endRound = 14;
  closed->roundPath = "Round/ClassicRound1";  // holds rounds 1 to 10 only
  closed->isOpen = false;
  RoundBig* p = ui->show<RoundBig>();
  ASSERT_NE(p, nullptr);
  p->LoadData(closed);
  EXPECT_TRUE(p->lockImg_->object().activeSelf()) << "a closed chapter shows its lock";
  for (int i = 0; i < RoundBig::NodeCount; ++i) {
    RoundInfo* n = p->roundInfos[static_cast<size_t>(i)].get();
    ASSERT_NE(n, nullptr);
    const int round = 5 + i;
    EXPECT_EQ(n->object().activeSelf(), round <= 10) << round;
    if (round <= 10) {
      EXPECT_EQ(n->round, round);
    }
  }
  EXPECT_TRUE(log_.contains("chapter 77 has no row for round 11"));
  // Round 7 is the third of a chapter starting at 5, so index 2. Round 12 lies in the chapter's
  // range, but its node is hidden and must not be found.
  EXPECT_EQ(p->getRoundInfoByRound(7), p->roundInfos[2].get());
  EXPECT_EQ(p->getRoundInfoByRound(12), nullptr);
}

}  // namespace
}  // namespace roundstest
