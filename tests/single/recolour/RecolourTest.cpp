// The alien and the paint of the single-player board: which neighbours each
// replaces or repaints (bonus, letter and shadow carried over, black caps turned
// plain, specials kept, the board's edge), the lines they mark for the cascade
// (the special's column at or above it left out, the northern neighbour counted
// as black, the paint testing each new cap at once against the northern cap of
// that moment), the times of their steps in fixed steps, the counters of the
// move, the refusal without touch, the cascade that follows and the idle loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "board/BoardRandom.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCap301.h"
#include "single/specials/SingleCap304.h"
#include "single/specials/SingleCap305.h"
#include "single/specials/SingleCapRecolour.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {

// A settled round whose board a test then lays out exactly.
struct Board {
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  Board() {
    h.startRound({}, 4);
    EXPECT_TRUE(h.runUntilIdle());
  }
  // The background board with `overrides`; one frame lets the specials start idling.
  void lay(const std::vector<CapSpec>& overrides) {
    h.lay(overrides);
    h.steps(1);
    // Sounds from the round's start and from laying the board are dropped, so a test can count a
    // tap's clips from zero.
    engine::AudioLog::clear();
  }
  SingleCap* at(int x, int y) const { return h.at(x, y); }
  // Gives the paint a known colour, so expectations do not depend on the one it was laid with.
  // Returns null when the cell holds something other than a SingleCap304.
  SingleCap304* paintAt(int x, int y, CapColor colour) {
    auto* p = dynamic_cast<SingleCap304*>(at(x, y));
    if (p) p->repaintSurface(colour);
    return p;
  }
  // The caps belong to this harness's round, so pointers taken from a Board must not outlive it.
  // Tests that loop over cases build a new Board for each, and no state leaks between them.
  SingleHarness h;
  SingleGameManager& gm() { return h.gm(); }
};

struct Cell {
  int x, y;
};
// The index is the direction number used throughout: 0 to 2 lie below the special, 3 to 5 above
// it. Cells have an odd x + y, so the neighbours in the same column are two rows away and the
// diagonal ones a single row.
constexpr Cell kRing[6] = {{4, 5}, {3, 4}, {2, 5}, {2, 7}, {3, 8}, {4, 7}};  // SE, S, SW, NW, N, NE of (3, 6)

// An empty cell counts as not marked.
bool marked(const SingleCap* c) { return c && c->state == GameCharacterState::CapWillFlip; }

// The keys are sorted as text, so "5,10" comes before "5,6". Expected lists must be sorted the
// same way before they are compared.
std::vector<std::string> markedKeys(SingleGameManager& gm) {
  std::vector<std::string> out;
  for (SingleCap* c : gm.capsByState(GameCharacterState::CapWillFlip)) out.push_back(c->pos.ToPosKey());
  std::sort(out.begin(), out.end());
  return out;
}

int count(const std::vector<std::string>& clips, const std::string& clip) {
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

}  // namespace

// ---------------------------------------------------------------- what is replaced

TEST(SingleAlienTest, ReplacesEveryPlainOrBlackNeighbourWithADrawnColourAndKeepsSpecials) {
  Board b;
  // Directions 0 to 2 hold caps that are to be replaced, 3 to 5 hold specials that must stay; the
  // loops below rely on this split.
  b.lay({{3, 6, CapType::Alien},
         {4, 5, CapType::Blue, CapBonusType::X2},
         {3, 4, CapType::Black},
         {2, 5, CapType::Yellow, CapBonusType::Letter},
         {2, 7, CapType::Paint},
         {3, 8, CapType::Bomb},
         {4, 7, CapType::Gun}});
  SingleCap* letter = b.at(2, 5);
  letter->indexChar = {u'Q', 2};
  std::vector<SingleCap*> old;
  std::vector<CapColor> specialColours;
  // The pointers are taken before the tap. They stay readable right after it, since the old caps
  // are hidden at once but destroyed only when the effect ends.
  for (const Cell& c : kRing) old.push_back(b.at(c.x, c.y));
  for (int d = 3; d < 6; ++d) specialColours.push_back(old[static_cast<size_t>(d)]->surfaceColor);
  std::vector<SingleCapShadow*> shadows;
  for (SingleCap* c : old) shadows.push_back(c->capShadow.get());
  // The colours come from the logic stream, one draw per replaced neighbour in direction order.
  BoardRandom::seed(77);
  // The probe is a copy, so drawing from it foretells the colours without moving the real stream
  // on. Three draws suffice because three neighbours are replaced; a draw spent on a special would
  // shift the later colours and fail the test.
  engine::Random probe = BoardRandom::logic();
  std::vector<int> draws;
  for (int i = 0; i < 3; ++i) draws.push_back(probe.range(100, 107));

  b.at(3, 6)->selectClick();

  for (int d = 0; d < 3; ++d) {
    SingleCap* now = b.at(kRing[d].x, kRing[d].y);
    ASSERT_NE(now, old[static_cast<size_t>(d)]) << "direction " << d;
    EXPECT_EQ(static_cast<int>(now->type), draws[static_cast<size_t>(d)]);
    EXPECT_EQ(static_cast<int>(now->surfaceColor), draws[static_cast<size_t>(d)]);
    EXPECT_EQ(now->pos.x, kRing[d].x);
    EXPECT_EQ(now->bonusType, old[static_cast<size_t>(d)]->bonusType);
    // The shadow object is handed on rather than made anew, and its link back must move to the new
    // cap too; otherwise it would still point at the hidden one.
    EXPECT_EQ(now->capShadow.get(), shadows[static_cast<size_t>(d)]);
    EXPECT_EQ(shadows[static_cast<size_t>(d)]->myCap_.get(), now);
    EXPECT_EQ(now->object().name(), SingleCap::nameFor(now->pos, now->surfaceColor));
    EXPECT_FALSE(old[static_cast<size_t>(d)]->object().activeSelf()) << "the old cap is hidden at once";
  }
  EXPECT_EQ(b.at(2, 5)->indexChar, (IndexChar{u'Q', 2}));
  EXPECT_EQ(b.at(3, 4)->bonusType, CapBonusType::None);  // the black cap, now plain
  for (int d = 3; d < 6; ++d) {
    EXPECT_EQ(b.at(kRing[d].x, kRing[d].y), old[static_cast<size_t>(d)]) << "a special stays";
    // specialColours starts at direction 3, hence the shift: direction 5 reads entry 2.
    EXPECT_EQ(old[static_cast<size_t>(d)]->surfaceColor, specialColours[static_cast<size_t>(d - 3)]);
  }
  // The alien itself is already flipping when the tap returns, before a single step has run.
  EXPECT_EQ(b.at(3, 6)->state, GameCharacterState::CapFlip);
}

TEST(SinglePaintTest, ReplacesNeighboursInItsColourAndRepaintsPaintAndBomb) {
  Board b;
  // Directions 0 to 2 are replaced as with the alien, but here the bomb and the other paint at 3
  // and 4 are repainted in place, and the gun at 5 is left alone.
  b.lay({{3, 6, CapType::Paint},
         {4, 5, CapType::Blue, CapBonusType::Star},
         {3, 4, CapType::Black},
         {2, 5, CapType::Yellow, CapBonusType::Letter},
         {2, 7, CapType::Bomb},
         {3, 8, CapType::Paint},
         {4, 7, CapType::Gun}});
  SingleCap304* paint = b.paintAt(3, 6, CapColor::Red);
  ASSERT_NE(paint, nullptr);
  b.at(2, 5)->indexChar = {u'Z', 0};
  std::vector<SingleCap*> old;
  for (const Cell& c : kRing) old.push_back(b.at(c.x, c.y));

  paint->selectClick();

  for (int d = 0; d < 3; ++d) {
    SingleCap* now = b.at(kRing[d].x, kRing[d].y);
    ASSERT_NE(now, old[static_cast<size_t>(d)]);
    EXPECT_EQ(now->type, CapType::Red);
    EXPECT_EQ(now->surfaceColor, CapColor::Red);
    EXPECT_EQ(now->bonusType, old[static_cast<size_t>(d)]->bonusType);
    EXPECT_FALSE(old[static_cast<size_t>(d)]->object().activeSelf());
  }
  EXPECT_EQ(b.at(2, 5)->indexChar, (IndexChar{u'Z', 0}));
  // The bomb and the other paint keep their cells and take the colour; the gun stays as it was.
  EXPECT_EQ(b.at(2, 7), old[3]);
  EXPECT_EQ(old[3]->surfaceColor, CapColor::Red);
  auto* bomb = dynamic_cast<SingleCap305*>(old[3]);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->bombImg_->sprite(), bomb->getSpriteByCapColor(CapColor::Red)) << "the bomb shows its new colour";
  EXPECT_EQ(b.at(3, 8), old[4]);
  EXPECT_EQ(old[4]->surfaceColor, CapColor::Red);
  auto* otherPaint = dynamic_cast<SingleCap304*>(old[4]);
  ASSERT_NE(otherPaint, nullptr);
  // 100 is the number of Red, the colour given to the tapped paint.
  const engine::Color tint = GameManager::rgbColorByCapColor(100);
  EXPECT_FLOAT_EQ(otherPaint->paintImg_->color().r, tint.r);
  EXPECT_FLOAT_EQ(otherPaint->paintImg_->color().g, tint.g);
  EXPECT_EQ(b.at(4, 7), old[5]);
  EXPECT_EQ(old[5]->surfaceColor, CapColor::Black);
  // The new caps' sparkle and glow start when the smoke has gone.
  SingleCap* sparkled = b.at(4, 5);
  // The star cap came from SE and the letter cap from SW. Both effects must be off right after the
  // tap and on after 40 steps, about 0.8 s, which is past the 0.75 s at which the paint's effect
  // ends.
  SingleCap* glowing = b.at(2, 5);
  EXPECT_FALSE(sparkled->star_->object().activeSelf());
  EXPECT_FALSE(glowing->highlight_->object().activeSelf());
  b.h.steps(40);
  EXPECT_TRUE(sparkled->star_->object().activeSelf());
  EXPECT_TRUE(glowing->highlight_->object().activeSelf());
}

TEST(SingleRecolourTest, AtTheEdgeOnlyTheNeighboursThatExistAreReplaced) {
  struct Case {
    CapType special;
    Cell at;
    std::vector<Cell> neighbours;
  };
  // The board spans x 0 to 7 and y 0 to 14. From (0, 1), for example, SW and NW would need x = -1
  // and S would need y = -1, which leaves SE, N and NE.
  const std::vector<Case> cases = {
      {CapType::Alien, {0, 1}, {{1, 0}, {0, 3}, {1, 2}}},
      {CapType::Paint, {7, 14}, {{7, 12}, {6, 13}}},
      {CapType::Paint, {1, 0}, {{0, 1}, {1, 2}, {2, 1}}},
  };
  for (const Case& k : cases) {
    Board b;
    b.lay({{k.at.x, k.at.y, k.special}});
    if (k.special == CapType::Paint) b.paintAt(k.at.x, k.at.y, CapColor::Purple);
    std::vector<SingleCap*> before;
    b.gm().saveData->capDic.forEach(
        [&](const std::string&, const engine::Handle<SingleCap>& c) { before.push_back(c.get()); });
    b.at(k.at.x, k.at.y)->selectClick();
    // Counting hidden caps over the whole board also proves that no cap beyond the listed
    // neighbours was replaced, and that the special itself is still shown.
    int replaced = 0;
    for (SingleCap* c : before)
      if (!c->object().activeSelf()) ++replaced;
    EXPECT_EQ(replaced, static_cast<int>(k.neighbours.size())) << k.at.x << "," << k.at.y;
    for (const Cell& n : k.neighbours) {
      SingleCap* now = b.at(n.x, n.y);
      ASSERT_NE(now, nullptr);
      // The old caps still exist here, so a new cap cannot have been given one of their addresses
      // and the search is reliable.
      EXPECT_TRUE(std::find(before.begin(), before.end(), now) == before.end()) << n.x << "," << n.y;
    }
    // 8 columns by 15 rows with x + y odd make 60 cells; a replacement takes over its cell, so the
    // count must not change.
    EXPECT_EQ(b.gm().saveData->capDic.size(), 60u);
  }
}

TEST(SinglePaintTest, ABombItRepaintedHitsThePaintsColourWhenFiredLater) {
  Board b;
  b.lay({{3, 6, CapType::Paint}, {2, 7, CapType::Bomb}, {0, 1, CapType::Red}});
  b.paintAt(3, 6, CapColor::Red);
  auto* bomb = dynamic_cast<SingleCap305*>(b.at(2, 7));
  ASSERT_NE(bomb, nullptr);
  // The bomb starts out blue, so the red found later can only have come from the paint.
  bomb->repaintSurface(CapColor::Blue);
  b.at(3, 6)->selectClick();
  // The paint's cascade must be over before the bomb is fired. The bomb may have fallen to another
  // cell by then, so the test goes on with its pointer rather than its position.
  ASSERT_TRUE(b.h.settle());
  ASSERT_EQ(bomb->surfaceColor, CapColor::Red);
  std::vector<SingleCap*> reds;
  b.gm().saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& c) {
    if (c && c->type == CapType::Red) reds.push_back(c.get());
  });
  ASSERT_FALSE(reds.empty());
  bomb->selectClick();
  // The states are read with no step in between, since the tap sets them at once and later steps
  // would remove the caps.
  for (SingleCap* c : reds) EXPECT_EQ(c->state, GameCharacterState::CapFlip) << c->pos.ToPosKey();
  b.gm().saveData->capDic.forEach([&](const std::string& key, const engine::Handle<SingleCap>& c) {
    if (c && c->type == CapType::Blue) {
      EXPECT_NE(c->state, GameCharacterState::CapFlip) << key;
    }
  });
}

TEST(SinglePaintTest, APaintWithoutAPlainColourReplacesNothingAndStillLeaves) {
  // A paint read from a damaged record may carry Black or None: its neighbours stay as they are.
  for (CapColor colour : {CapColor::Black, CapColor::None}) {
    Board b;
    b.lay({{3, 6, CapType::Paint}});
    SingleCap304* paint = b.paintAt(3, 6, colour);
    std::vector<SingleCap*> ring;
    for (const Cell& c : kRing) ring.push_back(b.at(c.x, c.y));
    paint->selectClick();
    // Both checks are needed: the cell must hold the same object, and that object must not have
    // been hidden for an effect.
    for (size_t d = 0; d < 6; ++d) {
      EXPECT_EQ(b.at(kRing[d].x, kRing[d].y), ring[d]);
      EXPECT_TRUE(ring[d]->object().activeSelf());
    }
    // Although nothing was replaced, the special must still pass through its removal and the
    // refill, or the board would not settle back to 60 caps.
    ASSERT_TRUE(b.h.settle());
    EXPECT_EQ(b.gm().saveData->capDic.size(), 60u);
  }
}

// ---------------------------------------------------------------- the lines marked for the cascade

TEST(SingleRecolourTest, MarkingLeavesOutTheSpecialsColumnAboveItAndCountsTheNorthernCapAsBlack) {
  // The special stands at (3, 6); `aCap` is tested with or without a northern cap at (3, 8).
  struct Case {
    const char* name;
    std::vector<CapSpec> reds;
    Cell aCap;
    bool withNorth;
    std::vector<std::string> expected;
  };
  // In the crossing case (3, 8) is part of the red line but lies in the special's column above it,
  // so just (4, 9) and (5, 10) are marked. In the fifth case (3, 8) counts as black, which leaves
  // two reds, too few for a line.
  const std::vector<Case> cases = {
      {"a line away from the column", {{5, 6}, {5, 8}, {5, 10}}, {5, 8}, false, {"5,10", "5,6", "5,8"}},
      {"a line below the special", {{3, 0}, {3, 2}, {3, 4}}, {3, 4}, false, {"3,0", "3,2", "3,4"}},
      {"the tested cap above the special", {{3, 10}, {3, 12}, {3, 14}}, {3, 12}, false, {}},
      {"a line crossing the column above", {{3, 8}, {4, 9}, {5, 10}}, {4, 9}, false, {"4,9", "5,10"}},
      {"the northern cap counting as black", {{3, 8}, {4, 7}, {5, 6}}, {4, 7}, true, {}},
      {"the northern cap outside the line", {{4, 7}, {5, 6}, {6, 5}}, {5, 6}, true, {"4,7", "5,6", "6,5"}},
  };
  for (const Case& k : cases) {
    Board b;
    // A gun stands in for the special because its surface is black and so cannot lengthen a red
    // line.
    std::vector<CapSpec> caps = {{3, 6, CapType::Gun}};
    // Taken by value, because the cases give positions only and the colour is filled in here.
    for (CapSpec r : k.reds) {
      r.type = CapType::Red;
      caps.push_back(r);
    }
    b.lay(caps);
    SingleGameManager& gm = b.gm();
    SingleCap* north = b.at(3, 8);
    // Read before the call: the northern cap may count as black during the test, but its own
    // colour must come out unchanged.
    const CapColor northColour = north->surfaceColor;
    if (k.withNorth)
      gm.changeWillFlipStateByCap(b.at(k.aCap.x, k.aCap.y), b.at(3, 6), north);
    else
      gm.changeWillFlipStateByCap(b.at(k.aCap.x, k.aCap.y), b.at(3, 6));
    std::vector<std::string> expected = k.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(markedKeys(gm), expected) << k.name;
    EXPECT_EQ(north->surfaceColor, northColour) << k.name << ": the northern cap keeps its colour";
  }
}

TEST(SinglePaintTest, EachNewCapIsTestedAtOnceAgainstTheNorthernCapOfThatMoment) {
  // A red paint at (3, 6). Specials at S (and SW) keep the ring's own lines apart.
  struct Case {
    const char* name;
    std::vector<CapSpec> caps;
    std::vector<std::string> expected;
  };
  // The guns block lines that the ring itself would form. With (5, 6) red, the new caps at S (3,
  // 4) and SE (4, 5) would complete one; with (1, 6) red, SW (2, 5) and S (3, 4) would.
  const std::vector<Case> cases = {
      // SE's new cap completes a line along the SE ray with two red caps.
      {"a new line along a ray",
       {{5, 4, CapType::Red}, {6, 3, CapType::Red}, {3, 4, CapType::Gun}, {2, 5, CapType::Gun}},
       {"4,5", "5,4", "6,3"}},
      // NW (direction 3) is tested while the old red northern cap stands in (3, 8): it counts as
      // black, so (1, 6), NW and N make no line.
      {"direction 3 against the old northern cap",
       {{3, 8, CapType::Red}, {1, 6, CapType::Red}, {3, 4, CapType::Gun}, {2, 5, CapType::Gun}},
       {}},
      // NE (direction 5) is tested after N was replaced: the new northern cap counts as black, so
      // N, NE and (5, 6) make no line.
      {"direction 5 against the new northern cap",
       {{3, 8, CapType::Blue}, {5, 6, CapType::Red}, {3, 4, CapType::Gun}},
       {}},
      // A black northern cap is replaced as well; the lines through it are not marked.
      {"a black northern cap", {{3, 8, CapType::Black}, {5, 6, CapType::Red}, {3, 4, CapType::Gun}}, {}},
  };
  for (const Case& k : cases) {
    Board b;
    std::vector<CapSpec> caps = {{3, 6, CapType::Paint}};
    caps.insert(caps.end(), k.caps.begin(), k.caps.end());
    b.lay(caps);
    SingleCap304* paint = b.paintAt(3, 6, CapColor::Red);
    paint->selectClick();
    // The northern cap is replaced in each case, so an empty result comes from how it is counted
    // and not from a missing red cap.
    EXPECT_EQ(b.at(3, 8)->type, CapType::Red) << k.name;
    std::vector<std::string> expected = k.expected;
    std::sort(expected.begin(), expected.end());
    // Read straight after the tap, before the cascade can flip the marked caps and clear the
    // marks.
    EXPECT_EQ(markedKeys(b.gm()), expected) << k.name;
  }
}

TEST(SingleAlienTest, MarksTheLinesOfItsNewCapsButNoneThroughItsNorthernCap) {
  // Seeds whose drawn colours give N and NE one colour: the line N, NE, (5, 6) is not marked
  // (N counts as black), while the SE ray's line is.
  Board b;
  // Zero means no seed found yet, which is why the search starts at 1.
  uint64_t seed = 0;
  std::vector<int> draws;
  // The loop ends as soon as a seed fits, before draws is cleared again, so draws still holds that
  // seed's six colours afterwards.
  for (uint64_t s = 1; s < 2000 && !seed; ++s) {
    BoardRandom::seed(s);
    engine::Random probe = BoardRandom::logic();
    draws.clear();
    for (int i = 0; i < 6; ++i) draws.push_back(probe.range(100, 107));
    // N and NE must share a colour to offer the line that has to be refused. SE must differ from
    // them and from S, so that the line on the SE ray stands alone and the expected marks are
    // exact.
    if (draws[4] == draws[5] && draws[0] != draws[4] && draws[1] != draws[4] && draws[0] != draws[1]) seed = s;
  }
  ASSERT_NE(seed, 0u);
  // Every cell black but the alien, two caps of SE's colour on the SE ray and one of NE's at (5, 6).
  std::vector<CapSpec> caps;
  // The condition picks the 60 cells with an odd sum. Black caps form no line of their own and all
  // six neighbours are replaceable, so the tap makes exactly six draws.
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 14; ++y)
      if ((x + y) & 1) caps.push_back({x, y, CapType::Black});
  // Changes the entry already listed for the cell, so no cell is laid twice. A position outside
  // the board would be ignored silently.
  auto put = [&](int x, int y, CapType t) {
    for (CapSpec& c : caps)
      if (c.x == x && c.y == y) c.type = t;
  };
  put(3, 6, CapType::Alien);
  put(5, 4, static_cast<CapType>(draws[0]));
  put(6, 3, static_cast<CapType>(draws[0]));
  put(5, 6, static_cast<CapType>(draws[5]));
  b.lay(caps);
  // Seeded after the board is laid, so the tap's first draw is the probe's first draw whatever the
  // laying used up.
  BoardRandom::seed(seed);
  b.at(3, 6)->selectClick();
  for (int d = 0; d < 6; ++d)
    EXPECT_EQ(static_cast<int>(b.at(kRing[d].x, kRing[d].y)->type), draws[static_cast<size_t>(d)]);
  // Just the SE ray is marked: the new cap at (4, 5) with (5, 4) and (6, 3). N, NE and (5, 6)
  // share a colour too but stay unmarked.
  EXPECT_EQ(markedKeys(b.gm()), (std::vector<std::string>{"4,5", "5,4", "6,3"}));
  EXPECT_FALSE(marked(b.at(5, 6)));
}

// ---------------------------------------------------------------- times, counters and the tap

TEST(SingleRecolourTest, OldCapsGoWhenTheEffectEndsAndTheSpecialIsHandedOverInFixedSteps) {
  struct Case {
    CapType special;
    float effectEnd;
    float handOver;
  };
  for (const Case& k : {Case{CapType::Alien, 1.05f, 1.55f}, Case{CapType::Paint, 0.75f, 1.25f}}) {
    Board b;
    b.lay({{3, 6, k.special}});
    if (k.special == CapType::Paint) b.paintAt(3, 6, CapColor::Red);
    SingleCap* special = b.at(3, 6);
    // The handle turns empty when the cap is destroyed, which is how the loop below notices the
    // end of the effect; a raw pointer could not tell.
    engine::Handle<SingleCap> oldSE(b.at(4, 5));
    special->selectClick();
    ASSERT_TRUE(oldSE);
    // One colour effect over each of the six replaced neighbours, gone with the old caps.
    auto effects = [&] {
      engine::SceneObject* layer = b.gm().capsLayer();
      return k.special == CapType::Alien ? layer->getComponentsInChildren<SingleCapAlienRandomColor>(false).size()
                                         : layer->getComponentsInChildren<CapPaintSmoke>(false).size();
    };
    EXPECT_EQ(effects(), 6u);
    if (k.special == CapType::Paint) {
      const engine::Color red = GameManager::rgbColorByCapColor(100);
      for (auto* smoke : b.gm().capsLayer()->getComponentsInChildren<CapPaintSmoke>(false))
        EXPECT_FLOAT_EQ(smoke->smokeImg_->color().r, red.r);
    }
    // -1 means not seen yet. If an event does not come within 120 steps the value stays -1 and the
    // lower bounds below fail.
    int gone = -1, handed = -1;
    for (int step = 1; step <= 120 && handed < 0; ++step) {
      b.h.steps(1);
      if (gone < 0 && !oldSE) {
        gone = step;
        EXPECT_EQ(effects(), 0u);
      }
      // The hand-over is seen from outside: the cell stops holding the special.
      if (b.at(3, 6) != special) handed = step;
    }
    // Each child of an action sequence takes a fixed step of its own: a wait of t ends on the
    // first step past t, at most a step or two later.
    const int effectSteps = static_cast<int>(std::ceil(k.effectEnd / kStep));
    // With steps of 0.02 s the alien's 1.05 s is 52.5 steps, rounded up to 53, and its 1.55 s
    // gives 78. The paint's 0.75 s and 1.25 s give 38 and 63.
    const int handSteps = static_cast<int>(std::ceil(k.handOver / kStep));
    EXPECT_GE(gone, effectSteps) << static_cast<int>(k.special);
    EXPECT_LE(gone, effectSteps + 2) << static_cast<int>(k.special);
    EXPECT_GE(handed, handSteps) << static_cast<int>(k.special);
    EXPECT_LE(handed, handSteps + 3) << static_cast<int>(k.special);
  }
}

TEST(SingleRecolourTest, TheTapCountsAMoveWithoutAStepAndIsRefusedWithoutTouch) {
  for (CapType kind : {CapType::Alien, CapType::Paint}) {
    const std::string sound = kind == CapType::Alien ? "Audio/alien" : "Audio/paint";
    Board b;
    b.lay({{3, 6, kind}});
    SingleGameManager& gm = b.gm();
    SingleCap* special = b.at(3, 6);
    SingleCap* plain = b.at(0, 1);

    // With touch off the tap must change nothing: no move counted, no state change and no sound.
    gm.touchEnable = false;
    const int moves = gm.saveData->currentMoveCount;
    const int steps = gm.saveData->currentSteps;
    special->selectClick();
    EXPECT_EQ(gm.saveData->currentMoveCount, moves);
    EXPECT_EQ(special->state, GameCharacterState::CapIdle);
    EXPECT_EQ(count(engine::AudioLog::clips(), sound), 0);

    gm.touchEnable = true;
    // Another cap is selected first, to show that the tap on the special drops the selection.
    gm.currentSelectCap = plain;
    special->selectClick();
    // The tap turns touch off itself, and that is what makes the second tap below have no effect.
    EXPECT_FALSE(gm.touchEnable);
    EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
    EXPECT_EQ(gm.saveData->currentMoveCount, moves + 1);
    // Only the move counter goes up; currentSteps must stay as it was.
    EXPECT_EQ(gm.saveData->currentSteps, steps);
    EXPECT_EQ(gm.saveData->comboTimes, 1);
    EXPECT_EQ(count(engine::AudioLog::clips(), sound), 1);
    EXPECT_EQ(special->transform().parent(), &gm.willRemovedLayer()->transform()) << sound;
    // A second tap during the effect is refused.
    special->selectClick();
    EXPECT_EQ(gm.saveData->currentMoveCount, moves + 1);
  }
}

TEST(SingleRecolourTest, TheTapSwapsTheIdlePicturesForTheTappedOnes) {
  Board b;
  // The two specials stand two columns apart, so the paint is not a neighbour the alien's tap
  // would repaint.
  b.lay({{3, 6, CapType::Alien}, {5, 6, CapType::Paint}});
  auto* alien = dynamic_cast<SingleCap301*>(b.at(3, 6));
  auto* paint = b.paintAt(5, 6, CapColor::Blue);
  ASSERT_NE(alien, nullptr);
  ASSERT_NE(paint, nullptr);
  // A missing image counts as not shown, so the checks for hidden pictures hold for one that does
  // not exist as well.
  auto shown = [](const auto& img) { return img && img->object().activeSelf(); };
  EXPECT_FALSE(shown(alien->alienClickImg20_));
  EXPECT_FALSE(shown(alien->lighteningClick40_));
  EXPECT_FALSE(shown(paint->paintBrokenImg_));

  alien->selectClick();
  EXPECT_FALSE(alien->player301.isStart);
  EXPECT_FALSE(shown(alien->alienNormalImg_));
  EXPECT_FALSE(shown(alien->lighteningNormalImg30_));
  // Hiding the picture is not enough: its flicker must be stopped too, or the action would go on
  // running on a hidden object.
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&alien->lighteningNormalImg30_->transform()), 0);
  EXPECT_TRUE(shown(alien->alienClickImg20_));
  EXPECT_TRUE(shown(alien->lighteningClick40_));
  b.h.steps(10);
  EXPECT_FLOAT_EQ(alien->lighteningClick40_->color().a, 1.f);
  // Accepts frames that are running or have already moved on, so the check does not depend on how
  // long they last.
  EXPECT_TRUE(alien->player301_40.isStart || alien->player301_40.frameIndex > 0);
  // 10 + 45 steps make 1.1 s since the tap.
  b.h.steps(45);  // past 1.05 s: the tap lightning is over
  EXPECT_FALSE(shown(alien->lighteningClick40_));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&alien->lighteningClick40_->transform()), 0);
  ASSERT_TRUE(b.h.settle());

  // The alien's tap turned touch off; setting it here makes sure the paint's tap is accepted.
  b.gm().touchEnable = true;
  paint->selectClick();
  EXPECT_FALSE(shown(paint->paintImg_));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&paint->paintImg_->transform()), 0);
  EXPECT_FALSE(shown(paint->CapImg_));
  EXPECT_TRUE(shown(paint->paintBrokenImg_));
  EXPECT_EQ(paint->transform().parent(), &b.gm().willRemovedLayer()->transform());
  b.h.steps(3);
  EXPECT_TRUE(paint->player304.isStart) << "the burst frames run";
  // 3 + 27 steps make 0.6 s since the tap.
  b.h.steps(27);  // past 0.5 s: the burst has faded out
  const auto* burst = paint->paintBrokenImg_->object().getComponent<engine::CanvasRenderer>();
  ASSERT_NE(burst, nullptr);
  // The burst fades through its canvas renderer and not through the image's colour, so the alpha
  // is read there, with a little room for the last step.
  EXPECT_LT(burst->alpha(), 0.05f);
}

TEST(SingleRecolourTest, TheCascadeAfterwardsFlipsTheMarkedLinesAndTheBoardSettles) {
  Board b;
  b.lay(
      {{3, 6, CapType::Paint}, {5, 4, CapType::Red}, {6, 3, CapType::Red}, {3, 4, CapType::Gun}, {2, 5, CapType::Gun}});
  SingleGameManager& gm = b.gm();
  SingleCap304* paint = b.paintAt(3, 6, CapColor::Red);
  engine::Handle<SingleCap> farRed(b.at(6, 3));
  const int goalTests = gm.goalTests;
  paint->selectClick();
  // The mark is set by the tap itself; the cap flips later, in the cascade after the special has
  // gone.
  ASSERT_TRUE(marked(farRed.get()));
  ASSERT_TRUE(b.h.settle());
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);
  for (auto& e : gm.saveData->capDic.entries()) {
    EXPECT_NE(e.value.get(), farRed.get()) << "a marked cap that did not fall flips after the special's removal";
    EXPECT_NE(e.value.get(), paint);
  }
  EXPECT_FALSE(b.h.anyLine());
  EXPECT_TRUE(gm.capsByState(GameCharacterState::CapWillFlip).empty());
  // The goal is tested once for the whole move, however many rounds of falling and flipping the
  // cascade takes.
  EXPECT_EQ(gm.goalTests, goalTests + 1);
}

// ---------------------------------------------------------------- idle

TEST(SingleRecolourTest, IdleTheAlienLoopsAndFlickersAndThePaintSwirlTurns) {
  Board b;
  b.lay({{3, 6, CapType::Alien}, {5, 6, CapType::Paint}});
  auto* alien = dynamic_cast<SingleCap301*>(b.at(3, 6));
  auto* paint = dynamic_cast<SingleCap304*>(b.at(5, 6));
  ASSERT_NE(alien, nullptr);
  ASSERT_NE(paint, nullptr);
  // The pause takes one of two values, so the test accepts both and later checks that the value
  // has not changed.
  EXPECT_TRUE(alien->idlePause == 1.0f || alien->idlePause == 1.5f);
  const float pause = alien->idlePause;
  float lowest = 1.f, highest = 0.f;
  int bodyFrames = 0, lastIndex = -1;
  const float angle0 = paint->paintImg_->transform().localEulerAngles().z;
  // 200 steps are 4 s, enough for the flicker to reach both ends of its range.
  for (int step = 0; step < 200; ++step) {
    b.h.steps(1);
    const float a = alien->lighteningNormalImg30_->color().a;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
    // Counts changes of frame rather than steps; the start value -1 makes the first frame count as
    // one.
    if (alien->player301.frameIndex != lastIndex) ++bodyFrames, lastIndex = alien->player301.frameIndex;
    if (step == 9) {
      // 0.2 s of a turn of -60 degrees per 0.2 s (angles read back in 0..360).
      const float turned = std::fmod(angle0 - paint->paintImg_->transform().localEulerAngles().z + 360.f, 360.f);
      EXPECT_NEAR(turned, 60.f, 7.f);
    }
  }
  EXPECT_TRUE(alien->player301.isStart) << "the body loops";
  EXPECT_GT(bodyFrames, 8);
  EXPECT_FLOAT_EQ(lowest, 0.f);
  EXPECT_FLOAT_EQ(highest, 1.f);
  EXPECT_EQ(alien->idlePause, pause) << "the pause is drawn once";
  EXPECT_EQ(paint->paintImg_->color().r, GameManager::rgbColorByCapColor(static_cast<int>(paint->surfaceColor)).r);
}

// ---------------------------------------------------------------- many boards

TEST(SingleRecolourTest, FiringAliensAndPaintsOnFilledBoardsKeepsTheBoardWhole) {
  SingleFixture f;
  f.bonusPr = 0.3f;
  // The seven plain colours have equal weight, and blacks, aliens and paints come at 0.3 each, so
  // most boards hold something to fire without being crowded by specials.
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f},  {103, 1.f},  {104, 1.f},
                   {105, 1.f}, {106, 1.f}, {200, 0.3f}, {301, 0.3f}, {304, 0.3f}};
  int shots = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SingleHarness h;
    h.startRound(f, seed);
    ASSERT_TRUE(h.runUntilIdle()) << seed;
    SingleGameManager& gm = h.gm();
    // At most four shots on each of 24 boards; a board that has run out of aliens and paints is
    // left early.
    for (int shot = 0; shot < 4; ++shot) {
      SingleCap* special = nullptr;
      gm.saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& c) {
        if (!special && c && (c->type == CapType::Alien || c->type == CapType::Paint)) special = c.get();
      });
      if (!special) break;
      const int moves = gm.saveData->currentMoveCount;
      // A handle, because the fired cap is normally destroyed by the time the board has settled;
      // the check below then passes without touching it.
      const engine::Handle<SingleCap> fired(special);
      special->selectClick();
      ++shots;
      ASSERT_TRUE(h.settle()) << seed;
      EXPECT_EQ(gm.saveData->currentMoveCount, moves + 1);
      ASSERT_EQ(gm.saveData->capDic.size(), 60u) << seed;
      for (auto& e : gm.saveData->capDic.entries()) {
        SingleCap* c = e.value.get();
        ASSERT_NE(c, nullptr) << seed << " " << e.key;
        // The map's key and the cap's own position must agree after falling and refilling, or
        // later lookups by cell would find the wrong cap.
        EXPECT_EQ(c->pos.ToPosKey(), e.key) << seed;
        EXPECT_TRUE(c->object().activeInHierarchy()) << seed << " " << e.key;
        EXPECT_EQ(c->transform().parent(), &gm.capsLayer()->transform()) << seed << " " << e.key;
        EXPECT_FALSE(fired && c == fired.get()) << seed;
        EXPECT_EQ(c->state == GameCharacterState::CapWillFlip || c->state == GameCharacterState::CapFlip, false)
            << seed << " " << e.key;
        ASSERT_NE(c->capShadow.get(), nullptr) << seed << " " << e.key;
        // Cap and shadow must point at each other, since replacement and falling both move caps
        // about.
        EXPECT_EQ(c->capShadow->myCap_.get(), c) << seed << " " << e.key;
      }
      EXPECT_FALSE(h.anyLine()) << seed;
    }
  }
  // Guards against an empty pass: if the boards offered hardly any specials, the checks above
  // would have proved little.
  EXPECT_GT(shots, 30);
}
