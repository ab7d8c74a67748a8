// The HUD: score count-up, steps and moves texts, titles, the score bar, the
// count-down clock and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/hud/GameLevelText.h"
#include "board/hud/HudButtons.h"
#include "board/hud/ItemArmedMark.h"
#include "board/hud/ProgressBar.h"
#include "board/hud/ScoreText.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "RoundEndFixture.h"

using boardtest::RoundEndBoard;

namespace {
// Looks an object up by name and returns its component of type T, or null if either is absent.
template <class T>
T* hud(const char* name) {
  engine::SceneObject* o = engine::SceneObject::find(name);
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

// Far from the target, the shown number moves by a tenth of the distance: 0 towards 1000 gives
// 100, then 100 + 900 / 10 = 190. It also works downwards, from 50 towards 0 to 45. Close in, the
// steps are larger than a tenth, so 0 towards 19 gives 11, overshoots to 20, and comes back by
// one.
TEST(HudTest, ScoreClosesInAndMayPassByALittle) {
  std::vector<int> seen;
  // Each result is fed back in until the target is hit. The limit of ten calls ends the loop if
  // the number kept swinging around 19.
  for (int a = 0, i = 0; a != 19 && i < 10; ++i) seen.push_back(a = ScoreText::nextShown(a, 19));
  EXPECT_EQ(seen, (std::vector<int>{11, 20, 19}));
  EXPECT_EQ(ScoreText::nextShown(0, 1000), 100);
  EXPECT_EQ(ScoreText::nextShown(100, 1000), 190);
  EXPECT_EQ(ScoreText::nextShown(50, 0), 45);

  RoundEndBoard b;
  ScoreText* score = hud<ScoreText>("ScoreText");
  ASSERT_NE(score, nullptr);
  b.gm.saveData->score = 1234.f;
  // The label gets there over several frames, so the test waits for the shown value and reads the
  // text afterwards.
  ASSERT_TRUE(b.h.engine().runUntil([&] { return score->shown() == 1234; }, 100, boardtest::kStep));
  EXPECT_EQ(score->scoreLabel->text(), "1234");
}

TEST(HudTest, StepsAndPossibleMovesFollowTheirValues) {
  RoundEndBoard b;
  b.gm.saveData->currentSteps = 7;
  b.gm.possibleMoves = 12;
  // The values are written straight into the round state with no call to the labels. One frame is
  // enough, because the labels pick the values up by themselves.
  b.h.steps(1);
  EXPECT_EQ(hud<StepsText>("StepsText")->stepsLabel->text(), "7");
  EXPECT_EQ(hud<PossibleMovesText>("PossibleMovesText")->possibleMovesText->text(), "12");
}

// Round 20045 is shown as 45, so its title drops the 20000, while 12 is shown as it is. 20025 has
// a fixed title in place of a number.
TEST(HudTest, RoundTitles) {
  EXPECT_EQ(GameLevelText::titleFor(20025), "限时挑战");
  EXPECT_EQ(GameLevelText::titleFor(20045), "第45关");
  EXPECT_EQ(GameLevelText::titleFor(12), "第12关");
  RoundEndBoard b;
  EXPECT_EQ(hud<GameLevelText>("GameLevelText")->gameLevelLabel->text(), "第2关");
}

TEST(HudTest, ScoreBarStarsAndFill) {
  // Values are cut to two decimals and not rounded: 0.999 becomes 0.99, so the bar cannot look
  // full before the score is reached. Nothing is capped at 1 here, as 1.5 stays 1.5.
  EXPECT_FLOAT_EQ(ProgressBar::t(1.f / 3.f), 0.33f);
  EXPECT_FLOAT_EQ(ProgressBar::t(0.999f), 0.99f);
  EXPECT_FLOAT_EQ(ProgressBar::t(1.5f), 1.5f);

  RoundEndBoard b;  // star scores 1000, 2000, 3000
  ProgressBar* bar = b.gm.progressBar.get();
  ASSERT_NE(bar, nullptr);
  // Star places are shares of the three-star score, cut in the same way: 1000 / 3000 gives 0.33
  // and 2000 / 3000 gives 0.66.
  EXPECT_FLOAT_EQ(bar->scoreStar1, 0.33f);
  EXPECT_FLOAT_EQ(bar->scoreStar2, 0.66f);
  EXPECT_FLOAT_EQ(bar->scoreStar3, 1.f);
  EXPECT_FLOAT_EQ(bar->star3_->transform().localPosition().x, 400.f - 6.f);
  for (auto* s : {bar->star1_.get(), bar->star2_.get(), bar->star3_.get()}) EXPECT_FALSE(ProgressBar::isLit(s));

  b.gm.saveData->score = 2000.f;
  b.gm.refreshProgressBar();
  // The target value is set at once; just the drawn fill takes time.
  EXPECT_FLOAT_EQ(bar->progressValue, 0.66f);
  b.h.steps(1);
  // The fill grows by 0.01 a frame. After 41 frames it stands near 0.41, past the first star at
  // 0.33 and short of the second at 0.66. After 81 it has long reached its target and the
  // animation is off.
  EXPECT_FLOAT_EQ(bar->progress_->fillAmount(), 0.01f);
  b.h.steps(40);
  EXPECT_TRUE(ProgressBar::isLit(bar->star1_.get()));
  EXPECT_FALSE(ProgressBar::isLit(bar->star2_.get()));
  b.h.steps(40);
  EXPECT_FALSE(bar->startAnimation);
  EXPECT_FLOAT_EQ(bar->progress_->fillAmount(), 0.66f);
  EXPECT_FALSE(ProgressBar::isLit(bar->star3_.get()));

  // Past the three-star score: every star turns white and the value keeps growing past the full bar.
  b.gm.saveData->score = 4500.f;
  b.gm.refreshProgressBar();
  // From 0.66 to 1.5 takes about 84 frames at 0.01 each, so 100 are enough. The value may go past
  // 1, but the image's fill stays at 1.
  b.h.steps(100);
  for (auto* s : {bar->star1_.get(), bar->star2_.get(), bar->star3_.get()}) EXPECT_TRUE(ProgressBar::isLit(s));
  EXPECT_FLOAT_EQ(bar->currentValue, 1.5f);
  EXPECT_FLOAT_EQ(bar->progress_->fillAmount(), 1.f);

  // A lower value shows at once.
  bar->setValue(0.2f);
  b.h.steps(1);
  EXPECT_FLOAT_EQ(bar->progress_->fillAmount(), 0.2f);
  EXPECT_FALSE(bar->startAnimation);
}

// The tick needs more than one gathered second, not exactly one: 50 steps of 0.02 s make 1.00 s
// and do nothing, the 51st brings the tick.
TEST(HudTest, ClockTicksOnceMoreThanASecondHasGathered) {
  for (float scale : {1.f, 0.5f}) {
    RoundEndBoard b(RoundEndBoard::ofType(RoundType::ActivityArcade));
    ActivityTimeText* clock = b.gm.activityTimeText.get();
    b.gm.saveData->timeCount = 30;
    // Set before the clock starts, so that the whole second is gathered at one speed.
    engine::Time::setTimeScale(scale);
    clock->startCountTime();
    EXPECT_EQ(clock->timeText_->text(), "00:30");
    int frames = 0;
    while (b.gm.saveData->timeCount == 30 && frames < 500) {
      b.h.steps(1);
      ++frames;
    }
    // About one real second either way: 51 fixed steps of 0.02 s; at half speed a
    // fixed step falls every second frame and counts 0.04 s: 25 of them make 1 s
    // exactly, so the 26th is the first beyond it.
    EXPECT_EQ(frames, scale == 1.f ? 51 : 52) << scale;
    // The gathered time returns to 0 after the tick, not to the 0.02 s left over from 51 * 0.02 =
    // 1.02 s. The clock thus runs slightly slow, and frame counts in the other tests rely on it.
    EXPECT_EQ(clock->times, 0.f) << "the remainder is dropped";
    EXPECT_EQ(clock->timeText_->text(), "00:29");
    // The time scale is global. Left at one half, it would slow down each test that runs
    // afterwards.
    engine::Time::setTimeScale(1.f);
  }
}

// The warning begins when the clock comes down to 10, and in the arcade type only. The memory type
// runs through the same steps to show that it stays calm at the same number.
TEST(HudTest, ArcadeWarningAndTheBonusThatLiftsIt) {
  for (RoundType t : {RoundType::ActivityArcade, RoundType::ActivityMemory}) {
    RoundEndBoard b(RoundEndBoard::ofType(t));
    ActivityTimeText* clock = b.gm.activityTimeText.get();
    engine::Text* text = clock->timeText_.get();
    b.gm.saveData->timeCount = 11;
    clock->startCountTime();
    // Starting at 11, 52 frames are just over a second, so exactly one tick falls and the clock
    // stands on the threshold.
    b.h.steps(52);
    EXPECT_EQ(b.gm.saveData->timeCount, 10);
    const bool warns = t == RoundType::ActivityArcade;
    EXPECT_EQ(clock->isLessTime, warns);
    // The green channel tells the warning colour from the normal one without fixing the exact
    // shades.
    EXPECT_EQ(text->color().g < 0.5f, warns);
    EXPECT_EQ(TransformExtend::numberOfRunningActions(&text->transform()) > 0, warns);
    engine::AudioLog::clear();
    // 10 + 5 = 15 is above the threshold, so the warning must be lifted completely: the colour
    // returns, the running action ends and the scale is set back to 1. An action stopped halfway
    // would otherwise leave the text enlarged or shrunk.
    clock->addCountTime(5);
    EXPECT_EQ(b.gm.saveData->timeCount, 15);
    EXPECT_FALSE(clock->isLessTime);
    EXPECT_GT(text->color().g, 0.5f);
    EXPECT_EQ(TransformExtend::numberOfRunningActions(&text->transform()), 0);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.f);
  }
}

TEST(HudTest, ClockAtZeroIsATimeUp) {
  RoundEndBoard b(RoundEndBoard::ofType(RoundType::ActivityArcade));
  ActivityTimeText* clock = b.gm.activityTimeText.get();
  b.gm.saveData->timeCount = 1;
  clock->startCountTime();
  b.h.steps(52);
  EXPECT_EQ(b.gm.saveData->timeCount, 0);
  EXPECT_FALSE(clock->startime);
  // Reaching 0 stops the clock and marks the time over in the same tick. As no move is running,
  // the board opens without waiting for a goal test.
  EXPECT_TRUE(clock->isTimeOver());
  EXPECT_TRUE(b.opened("BoardActivityArcadeRoundTimeup")) << "touch was on: the round ends at once";
  clock->startCountTime();
  // Starting the clock clears the mark even though the count is still 0, so the mark belongs to
  // the last stop and not to the seconds.
  EXPECT_FALSE(clock->isTimeOver());
}

TEST(HudTest, Buttons) {
  RoundEndBoard b(RoundEndBoard::ofType(RoundType::ActivityArcade));
  b.gm.activityTimeText->startCountTime();
  // The sound log is shared, so it is emptied first; the two clips counted at the end then belong
  // to the two presses.
  engine::AudioLog::clear();
  hud<BtnReturn>("BtnReturn")->closeBtn->press();
  EXPECT_TRUE(b.opened("BoardRoundPause"));
  // Opening the pause board through the button must also stop the arcade clock, or time would run
  // on behind it.
  EXPECT_FALSE(b.gm.activityTimeText->startime);
  hud<BtnUseItem>("BtnUseItem")->hint->press();
  EXPECT_TRUE(b.gm.useItem);
  const auto clips = engine::AudioLog::clips();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "Audio/tap_button"), 2);
}

TEST(HudTest, TheHudsOwnCaptionsAreTheGamesChineseTexts) {
  RoundEndBoard b;
  const struct {
    const char* object;
    const char* chinese;
  } cases[] = {{"ScoreTitle", "分数"},      {"StepsTitle", "步数"},    {"MovesTitle", "可移动"},
               {"BtnReturn/Label", "暂停"}, {"BtnHint/Label", "提示"}, {"BtnUseItem/Label", "道具"}};
  // A name with a slash is split: "BtnHint/Label" finds the object BtnHint and then its child
  // Label. Several buttons have a child called Label, so the bare name would not tell them apart.
  for (const auto& c : cases) {
    const std::string path = c.object;
    const size_t slash = path.find('/');
    engine::SceneObject* o = engine::SceneObject::find(path.substr(0, slash));
    if (o && slash != std::string::npos) {
      engine::Transform* child = o->transform().find(path.substr(slash + 1));
      // A missing child gives null, as a missing object does, so both end in the assertion that
      // names the entry.
      o = child ? &child->object() : nullptr;
    }
    ASSERT_NE(o, nullptr) << c.object;
    const engine::Text* text = o->getComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << c.object;
    // The first comparison ties the caption to the localiser, the second to the Chinese text
    // itself. A localiser that returned something else would pass the first and fail the second.
    EXPECT_EQ(text->text(), NSLocalize::localizeForUI(c.chinese)) << c.object;
    EXPECT_EQ(text->text(), c.chinese) << c.object << ": the game is Chinese until English is chosen";
  }
}

TEST(HudTest, AnArmedItemLightsTheItemButtonAndTheItemBarUntilItIsDisarmed) {
  RoundEndBoard b;
  auto* mark = hud<ItemArmedMark>("BtnUseItem");
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->marks_.size(), 2u) << "the item button's frame and the item bar's";
  auto lit = [&] {
    int n = 0;
    // A handle whose object is gone counts as unlit and is not followed.
    for (auto& h : mark->marks_) n += h && h->activeSelf() ? 1 : 0;
    return n;
  };
  b.h.steps(1);
  EXPECT_EQ(lit(), 0);
  hud<BtnUseItem>("BtnUseItem")->hint->press();
  // The marks follow useItem when a frame runs, not at the press, so a step is needed before
  // counting. The same holds for putting it out.
  b.h.steps(1);
  EXPECT_EQ(lit(), 2);
  // Drags wait while it is lit; a cap tap with nothing armed selects as usual and leaves it lit.
  b.gm.useItem = false;
  b.h.steps(1);
  EXPECT_EQ(lit(), 0);
}

// A label is laid out again only in a frame after its value changed: a settled HUD lays out nothing.
TEST(HudTest, ALabelIsLaidOutAgainOnlyWhenItsValueChanges) {
  RoundEndBoard b;
  b.h.steps(120);  // past the moves count
  engine::SceneObject* hudRoot = engine::SceneObject::find("HUD");
  ASSERT_NE(hudRoot, nullptr);
  // The text of each label at each of its layouts.
  std::map<std::string, std::vector<std::string>> layouts;
  // The argument true takes in texts on inactive objects as well, so a hidden label that is laid
  // out would be noticed too.
  for (engine::Text* t : hudRoot->getComponentsInChildren<engine::Text>(true)) {
    engine::Handle<engine::Text> h(t);
    // The listener writes into a local map by reference, so it is valid only while this function
    // runs. The label is held by a handle instead of a raw pointer.
    t->onLayoutChanged.addListener([&layouts, h] { layouts[h->object().name()].push_back(h->text()); });
  }
  // Read after the board has settled, as the expected texts are built from these two values: one
  // less for the steps, three more for the moves.
  const int steps = b.gm.saveData->currentSteps;
  const int moves = b.gm.possibleMoves;
  const struct {
    const char* name;
    std::function<void()> change;
    std::map<std::string, std::vector<std::string>> expected;
  } cases[] = {
      {"nothing changes", [] {}, {}},
      {"a step is spent",
       [&] { b.gm.saveData->currentSteps = steps - 1; },
       {{"StepsText", {std::to_string(steps - 1)}}}},
      {"the moves count changes",
       [&] { b.gm.possibleMoves = moves + 3; },
       {{"PossibleMovesText", {std::to_string(moves + 3)}}}},
      {"an item is armed", [&] { b.gm.useItem = true; }, {}},
  };
  for (const auto& c : cases) {
    // Cleared before the change, so each row sees its own layouts alone. The changes themselves
    // stay in force from row to row.
    layouts.clear();
    c.change();
    b.h.steps(60);
    // The whole map is compared, so a row fails if another label was laid out or if its own label
    // was laid out twice. Arming an item switches marks on but changes no text, so its map stays
    // empty.
    EXPECT_EQ(layouts, c.expected) << c.name;
  }

  // The score counts up over several frames: one layout per number shown, the last the score's.
  layouts.clear();
  b.gm.saveData->score += 200.f;
  b.h.steps(60);
  const std::vector<std::string> shown = layouts["ScoreText"];
  // The lookup before this adds an empty ScoreText entry if there was none. A size of 1 therefore
  // proves just that no other label was touched; the next check proves that the score was laid
  // out, and more than once.
  EXPECT_EQ(layouts.size(), 1u);
  ASSERT_GT(shown.size(), 1u);
  EXPECT_EQ(shown.back(), std::to_string(static_cast<int>(b.gm.saveData->score)));
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "a number laid out twice in a row";
}
