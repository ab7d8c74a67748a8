// The score label's count-up, the goal bar's fill, the steps, moves-left and
// round labels, and the hint button, on the single-game scene's HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Finds a HUD component by its scene object's name. The result is null both when no such object
// exists and when the object lacks a T, so a caller that must tell a broken scene from a wrong
// value checks it first.
template <class T>
T* piece(const char* name) {
  engine::SceneObject* o = engine::SceneObject::find(name);
  return o ? o->getComponent<T>() : nullptr;
}

// A started round whose HUD has already run one fixed step, so labels can be read straight after
// construction. Each instance owns its harness, so building one per case gives that case a fresh
// round.
struct HudRound {
  explicit HudRound(SingleFixture f = {}) {
    h.startRound(f, 3);
    h.steps(1);
  }
  SingleHarness h;
  SingleGameManager& gm() { return h.gm(); }
};
}  // namespace

// The count may pass its target by one before settling: 215, 224, then 223 going up, and 958, 949,
// then 950 going down. Halves round to even, so 222.5 stays at 222 and the label has nothing to
// count.
TEST(SingleHudTest, TheScoreLabelCountsUpFrameByFrame) {
  struct Case {
    float from, to;
    // The number shown after each successive step, the first entry being one step after the score
    // changed. A repeated last value checks that the count stays where it landed.
    std::vector<int> frames;
  } cases[] = {
      {100.f, 223.f, {115, 134, 152, 160, 169, 178, 188, 196, 206, 215, 224, 223, 223}},
      {0.f, 25000.f, {25000, 25000}},
      {1000.f, 950.f, {995, 986, 976, 967, 958, 949, 950, 950}},
      {222.f, 223.5f, {224, 224}},  // 223.5 rounds to the even 224
      {222.f, 222.5f, {222}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    HudRound r;
    SingleScoreText* score = piece<SingleScoreText>("SingleScoreText");
    ASSERT_NE(score, nullptr);
    r.gm().saveData->score = c.from;
    // One step is enough to reach `from`: a label showing 0 jumps straight to the score, as the
    // 25000 row also expects.
    r.h.steps(1);
    ASSERT_EQ(score->shown(), SingleScoreText::target(c.from));
    r.gm().saveData->score = c.to;
    std::vector<int> seen;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      r.h.steps(1);
      seen.push_back(score->shown());
      EXPECT_EQ(score->scoreLabel->text(), std::to_string(score->shown()));
    }
    EXPECT_EQ(seen, c.frames);
  }
}

TEST(SingleHudTest, TheGoalBarFillsByAHundredthPerFrameAndFallsAtOnce) {
  HudRound r;
  SingleProgressBar& bar = *r.gm().progressBar;
  bar.setValue(0.5f);
  // At a hundredth per frame a rise to 0.5 takes at most 50 frames, so 60 leave the bar settled
  // before the cases start.
  r.h.steps(60);
  ASSERT_FLOAT_EQ(bar.shownFill(), 0.5f);
  ASSERT_FALSE(bar.startAnimation);

  // The rows share one bar and must stay in this order, each starting where the last settled: 0.5
  // to 0.8 is about 30 frames, 0.8 to 1 about 20, and the drop to 0.3 takes one. Giving 0.3 again
  // still costs one frame. The ranges leave room for rounding in the summed hundredths.
  struct Case {
    float given;
    float settles;
    int minFrames, maxFrames;  // frames until the fill settles
  } cases[] = {{0.8f, 0.8f, 29, 31}, {1.7f, 1.f, 20, 22}, {0.3f, 0.3f, 1, 1}, {0.3f, 0.3f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const float from = bar.shownFill();
    bar.setValue(c.given);
    int frames = 0;
    float last = from;
    // The cap turns an animation that never ends into a failed maxFrames check instead of a hang.
    while (bar.startAnimation && frames < 200) {
      r.h.steps(1);
      ++frames;
      // The settling frame is left out, since it may be a shorter step or the whole fall at once.
      if (bar.startAnimation) {
        EXPECT_NEAR(bar.shownFill() - last, 0.01f, 1e-4f);
        EXPECT_LE(bar.shownFill(), c.settles);
      }
      last = bar.shownFill();
    }
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
    EXPECT_FLOAT_EQ(bar.shownFill(), c.settles);
    // The stored value is the clamped one: 1.7 is kept as 1.
    EXPECT_FLOAT_EQ(bar.currentValue, c.settles);
  }
}

// Removed caps count against 30 and moves against 5, and a surplus in one doesn't make up for the
// other: 40 removed with 4 moves gives 4/5 = 0.8, while 15 removed with 5 moves gives 15/30 = 0.5.
TEST(SingleHudTest, RefreshProgressBarAimsAtTheGoalProgress) {
  SingleFixture f;
  f.reachParameter1 = "30";
  f.reachParameter2 = "5";
  HudRound r(f);
  struct Case {
    int removed, moves;
    float p;
  } cases[] = {{15, 5, 0.5f}, {40, 4, 0.8f}, {60, 10, 1.f}, {0, 3, 0.f}};
  for (const Case& c : cases) {
    r.gm().saveData->currentRemovedCount = c.removed;
    r.gm().saveData->currentMoveCount = c.moves;
    r.gm().refreshProgressBar();
    // No step runs after the refresh, so this checks the value the bar aims at, not the fill it
    // shows.
    EXPECT_FLOAT_EQ(r.gm().progressBar->progressValue, c.p) << c.removed << "/" << c.moves;
  }
}

TEST(SingleHudTest, StepsAndMovesLeftFollowTheirValues) {
  SingleFixture f;
  f.kind = SingleRoundType::Classic;
  HudRound r(f);
  SinglePossibleMovesText* moves = piece<SinglePossibleMovesText>("SinglePossibleMovesText");
  ASSERT_NE(moves, nullptr);
  SingleStepsBar& steps = *r.gm().singleStepsBar;
  // A classic round starts with the steps bar inactive, so it is switched on here for its label to
  // follow the value.
  steps.object().setActive(true);
  for (auto [left, possible] : {std::pair{25, 0}, {24, 12}, {0, 3}}) {
    r.gm().saveData->currentSteps = left;
    r.gm().possibleMoves = possible;
    r.h.steps(1);
    EXPECT_EQ(steps.stepsLabel->text(), std::to_string(left));
    EXPECT_EQ(moves->possibleMovesText->text(), std::to_string(possible));
  }
}

TEST(SingleHudTest, TheRoundLabel) {
  EXPECT_EQ(SingleGameLevelText::textFor(true, 2), "奖励关");
  EXPECT_EQ(SingleGameLevelText::textFor(false, 7), "第7关");
  struct Case {
    SingleRoundType kind;
    int round;
    const char* text;
  } cases[] = {{SingleRoundType::Classic, 5, "第5关"},
               {SingleRoundType::Arcade, 12, "第12关"},
               {SingleRoundType::Classic, 1, "第1关"},
               // the bonus round after run round 3 plays memory row 1
               {SingleRoundType::Memory, 4, "奖励关"}};
  for (const Case& c : cases) {
    SingleFixture f;
    f.kind = c.kind;
    f.round = c.round;
    HudRound r(f);
    SingleGameLevelText* level = piece<SingleGameLevelText>("SingleGameLevelText");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameLevelLabel->text(), c.text);
    r.gm().saveData->round += 1;  // the label follows the round, except in a memory round
    r.h.steps(1);
    const std::string after = c.kind == SingleRoundType::Memory ? "奖励关" : "第" + std::to_string(c.round + 1) + "关";
    EXPECT_EQ(level->gameLevelLabel->text(), after);
  }
}

// None of these kinds shows the steps bar, and only the memory round hides the hint button.
TEST(SingleHudTest, WhichLabelARoundShows) {
  struct Case {
    SingleRoundType kind;
    bool clock, steps, hint;
  } cases[] = {{SingleRoundType::Classic, true, false, true},
               {SingleRoundType::Arcade, true, false, true},
               {SingleRoundType::Memory, true, false, false}};
  for (const Case& c : cases) {
    SingleFixture f;
    f.kind = c.kind;
    HudRound r(f);
    EXPECT_EQ(r.gm().singleTimeText->object().activeSelf(), c.clock);
    EXPECT_EQ(r.gm().singleStepsBar->object().activeSelf(), c.steps);
    EXPECT_EQ(r.gm().btnSingleHint->object().activeSelf(), c.hint);
    EXPECT_EQ(piece<SingleScoreText>("SingleScoreText")->scoreLabel->text(), "0");
  }
}

TEST(SingleHudTest, TheHintButtonAsksForTheHint) {
  HudRound r;
  ASSERT_TRUE(r.h.runUntilIdle());
  r.h.steps(100);  // the moves count has run and kept a hint
  ASSERT_FALSE(r.gm().lastHintCaps.empty());
  r.gm().saveData->score = 1000.f;
  // Cleared after the waiting, so that the comparison below sees only the sounds of the press.
  engine::AudioLog::clear();
  BtnSingleHint& button = *r.gm().btnSingleHint;
  ASSERT_NE(button.hint.get(), nullptr);
  button.hint->press();
  // The hint costs 50 points, taken within the press itself: no step runs in between.
  EXPECT_FLOAT_EQ(r.gm().saveData->score, 950.f);
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/hint"});
}

// A label is laid out again only in a frame after its value changed: a settled HUD lays out nothing.
TEST(SingleHudTest, ALabelIsLaidOutAgainOnlyWhenItsValueChanges) {
  SingleFixture f;
  f.kind = SingleRoundType::Classic;
  HudRound r(f);
  ASSERT_TRUE(r.h.runUntilIdle());
  r.h.steps(120);  // past the moves count
  r.gm().singleStepsBar->object().setActive(true);
  // Lets the newly shown steps bar do its first layout before the listeners are attached.
  r.h.steps(2);
  // The text of each label (or caption) at each of its layouts.
  std::map<std::string, std::vector<std::string>> layouts;
  for (const char* name :
       {"SingleGameLevelText", "SingleScoreText", "SinglePossibleMovesText", "SingleTimeText", "SingleStepsBar"}) {
    engine::SceneObject* o = engine::SceneObject::find(name);
    ASSERT_NE(o, nullptr) << name;
    for (engine::Text* t : o->getComponentsInChildren<engine::Text>(true)) {
      engine::Handle<engine::Text> h(t);
      t->onLayoutChanged.addListener([&layouts, h] { layouts[h->object().name()].push_back(h->text()); });
    }
  }
  // Read once, so the expected texts are fixed before any case runs. The cases don't undo their
  // changes: the spent step stays spent in the next one.
  const int steps = r.gm().saveData->currentSteps;
  const int moves = r.gm().possibleMoves;
  const struct {
    const char* name;
    std::function<void()> change;
    std::map<std::string, std::vector<std::string>> expected;
  } cases[] = {
      {"nothing changes", [] {}, {}},
      {"a step is spent",
       [&] { r.gm().saveData->currentSteps = steps - 1; },
       {{"SingleStepsBar", {std::to_string(steps - 1)}}}},
      {"the moves count changes",
       [&] { r.gm().possibleMoves = moves + 3; },
       {{"SinglePossibleMovesText", {std::to_string(moves + 3)}}}},
  };
  for (const auto& c : cases) {
    layouts.clear();
    c.change();
    // 60 steps are longer than one countdown tick of 51, so a running clock label would show up
    // here as an extra layout.
    r.h.steps(60);
    EXPECT_EQ(layouts, c.expected) << c.name;
  }

  // The score counts up over several frames: one layout per number shown, the last the score's.
  layouts.clear();
  r.gm().saveData->score += 200.f;
  r.h.steps(60);
  // Indexing adds an empty entry when the score label was never laid out. The size check alone
  // would then pass, which is why the list is also checked for being empty.
  const std::vector<std::string> shown = layouts["SingleScoreText"];
  EXPECT_EQ(layouts.size(), 1u);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), std::to_string(SingleScoreText::target(r.gm().saveData->score)));
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "a number laid out twice in a row";
}
