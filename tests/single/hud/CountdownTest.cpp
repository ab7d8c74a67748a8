// The countdown label of arcade and memory rounds, driven through scripted
// rounds: its text per tick, the warning, clock bonuses, pauses and the end of
// the round by the row's kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/actions/TransformExtend.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Fixed steps of 0.02 s gather more than 1 s at the 51st (1.02 s in 32-bit sums); the
// remainder is dropped, so every tick comes 51 steps after the one before.
constexpr int kStepsPerTick = 51;

struct ClockRound {
  explicit ClockRound(SingleRoundType kind) {
    SingleFixture f;
    f.kind = kind;
    h.startRound(f, 7);
    h.steps(1);
  }
  SingleHarness h;
  SingleGameManager& gm() { return h.gm(); }
  SingleTimeText& clock() { return *h.gm().singleTimeText; }
  engine::Text& label() { return *clock().timeText_; }
  bool red() { return label().color().g < 0.5f; }
  bool pulsing() { return TransformExtend::numberOfRunningActions(&label().transform()) > 0; }
  // Steps until the label's text changes; the number of steps it took (0 when it did not within 2 s).
  int tick() {
    const std::string before = label().text();
    for (int n = 1; n <= 100; ++n) {
      h.steps(1);
      if (label().text() != before) return n;
    }
    return 0;
  }
  int played(const std::string& clip) {
    const auto clips = engine::AudioLog::clips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
};

// One step of a scripted round.
struct Op {
  enum Kind { Set, Tick, Bonus, Pause, Resume, Idle } kind;
  int n = 0;              // Set: seconds left; Bonus: seconds added; Idle: fixed steps
  const char* text = "";  // Tick: the label after the tick
  bool red = false;       // after the step: the label red and pulsing
};

struct Case {
  const char* name;
  SingleRoundType kind;
  std::vector<Op> ops;
  const char* endBoard;  // the board the round ended with, or null
};
}  // namespace

TEST(SingleCountdownTest, ScriptedRounds) {
  const Case cases[] = {
      {"arcade: a minute, the warning at 10 s, the time-up at 0",
       SingleRoundType::Arcade,
       {{Op::Tick, 0, "00:59"},
        {Op::Tick, 0, "00:58"},
        {Op::Set, 12},
        {Op::Tick, 0, "00:11"},
        {Op::Tick, 0, "00:10", true},
        {Op::Tick, 0, "00:09", true},
        {Op::Set, 1, "", true},
        {Op::Tick, 0, "00:00"}},
       "BoardSingleRoundTimeup"},
      {"arcade: a clock bonus at 8 s gives 18 s without warning, which starts again at 10 s",
       SingleRoundType::Arcade,
       {{Op::Set, 11},
        {Op::Tick, 0, "00:10", true},
        {Op::Tick, 0, "00:09", true},
        {Op::Tick, 0, "00:08", true},
        {Op::Bonus, 10},
        {Op::Tick, 0, "00:17"},
        {Op::Tick, 0, "00:16"},
        {Op::Tick, 0, "00:15"},
        {Op::Tick, 0, "00:14"},
        {Op::Tick, 0, "00:13"},
        {Op::Tick, 0, "00:12"},
        {Op::Tick, 0, "00:11"},
        {Op::Tick, 0, "00:10", true}},
       nullptr},
      {"arcade: a clock bonus that leaves 10 s or less keeps the warning",
       SingleRoundType::Arcade,
       {{Op::Set, 6}, {Op::Tick, 0, "00:05", true}, {Op::Bonus, 5, "", true}, {Op::Tick, 0, "00:09", true}},
       nullptr},
      {"arcade: no warning after a pause until a clock bonus clears the flag",
       SingleRoundType::Arcade,
       {{Op::Set, 12},
        {Op::Pause},
        {Op::Idle, 120},
        {Op::Resume},
        {Op::Tick, 0, "00:11"},
        {Op::Tick, 0, "00:10"},
        {Op::Tick, 0, "00:09"},
        {Op::Bonus, 10},
        {Op::Tick, 0, "00:18"},
        {Op::Set, 11},
        {Op::Tick, 0, "00:10", true}},
       nullptr},
      {"arcade: a pause ends the warning's pulse",
       SingleRoundType::Arcade,
       {{Op::Set, 11},
        {Op::Tick, 0, "00:10", true},
        {Op::Pause},
        {Op::Idle, 120},
        {Op::Resume},
        {Op::Tick, 0, "00:09"}},
       nullptr},
      {"memory: never warns, ends the bonus round at 0",
       SingleRoundType::Memory,
       {{Op::Tick, 0, "00:59"},
        {Op::Set, 11},
        {Op::Tick, 0, "00:10"},
        {Op::Tick, 0, "00:09"},
        {Op::Set, 1},
        {Op::Tick, 0, "00:00"}},
       "BoardSingleBonusRoundClear"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClockRound r(c.kind);
    EXPECT_EQ(r.label().text(), "--/--");
    if (c.kind == SingleRoundType::Arcade) {
      // The start banner starts the arcade clock when it closes; the memory round when its caps are down.
      ASSERT_TRUE(r.h.engine().runUntil([&] { return r.clock().isCounting(); }, 400, kStep));
    } else {
      r.h.steps(200);
      EXPECT_EQ(r.label().text(), "--/--");
      r.clock().startCountTime();
    }
    EXPECT_EQ(r.label().text(), "01:00");
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::Set: r.gm().saveData->timeCount = op.n; break;
        case Op::Tick: {
          const int n = r.tick();
          EXPECT_EQ(r.label().text(), op.text);
          EXPECT_EQ(n, kStepsPerTick) << op.text;
          break;
        }
        case Op::Bonus: {
          const int before = r.gm().saveData->timeCount;
          const int sounds = r.played("Audio/time_add");
          r.gm().addCountTime(op.n);
          EXPECT_EQ(r.gm().saveData->timeCount, before + op.n);
          EXPECT_EQ(r.played("Audio/time_add"), sounds + 1);
          break;
        }
        case Op::Pause: {
          r.gm().pauseGame();
          EXPECT_FALSE(r.clock().isCounting());
          break;
        }
        case Op::Resume: r.gm().resumeGame(); break;
        case Op::Idle: {
          const std::string shown = r.label().text();
          r.h.steps(op.n);
          if (!r.clock().isCounting()) {
            EXPECT_EQ(r.label().text(), shown);
          }
          break;
        }
      }
      EXPECT_EQ(r.red(), op.red) << "after " << r.label().text();
      EXPECT_EQ(r.pulsing(), op.red) << "after " << r.label().text();
      if (!op.red) {
        EXPECT_FLOAT_EQ(r.label().transform().localScale().x, 1.f);
      }
    }
    const auto& opened = r.gm().boardsOpened;
    if (c.endBoard) {
      EXPECT_FALSE(r.clock().isCounting());
      EXPECT_NE(std::find(opened.begin(), opened.end(), c.endBoard), opened.end());
      EXPECT_FALSE(r.gm().touchEnable);
      r.h.steps(kStepsPerTick * 2);
      EXPECT_EQ(r.label().text(), "00:00");
    } else {
      EXPECT_TRUE(r.clock().isCounting());
      for (const char* end : {"BoardSingleRoundTimeup", "BoardSingleBonusRoundClear"})
        EXPECT_EQ(std::find(opened.begin(), opened.end(), end), opened.end());
    }
  }
}

TEST(SingleCountdownTest, TheWarningPulsesWithItsSound) {
  ClockRound r(SingleRoundType::Arcade);
  ASSERT_TRUE(r.h.engine().runUntil([&] { return r.clock().isCounting(); }, 400, kStep));
  r.gm().saveData->timeCount = 11;
  r.tick();
  ASSERT_TRUE(r.red());
  const int before = r.played("Audio/time_waring");
  // wait 0.8 s, the sound, up to 1.5 in 0.1 s, back to 1 in 0.1 s: the sound every second
  float largest = 1.f;
  for (int i = 0; i < 100; ++i) {
    r.h.steps(1);
    largest = std::max(largest, r.label().transform().localScale().x);
  }
  EXPECT_NEAR(largest, 1.5f, 0.02f);
  EXPECT_EQ(r.played("Audio/time_waring"), before + 2);
}

TEST(SingleCountdownTest, TheClockCountsRealSecondsWhateverTheTimeScale) {
  ClockRound r(SingleRoundType::Arcade);
  ASSERT_TRUE(r.h.engine().runUntil([&] { return r.clock().isCounting(); }, 400, kStep));
  r.h.engine().setTimeScale(0.5f);
  // At half speed a fixed step comes every second frame of 0.02 s and lasts 0.04 s of real
  // time: a second passes in about 50 frames, not the 102 that game time would take.
  const int frames = r.tick();
  EXPECT_GT(frames, 40);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(r.label().text(), "00:59");
  r.h.engine().setTimeScale(1.f);
}

TEST(SingleCountdownTest, AResumedArcadeRoundCountsOnFromItsSavedTime) {
  SingleFixture f;
  f.kind = SingleRoundType::Arcade;
  f.round = 2;
  {
    SingleHarness h;
    h.startRound(f, 2);
    ASSERT_TRUE(h.runUntilIdle());
    h.gm().saveData->timeCount = 42;
    h.gm().saveGame();
  }
  SingleHarness h(SingleHarness::Device::Same);
  h.prepareRound(f, 3);
  h.gm().loadGame();
  ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
  // The countdown starts before the label's first frame: the label keeps the time, not "--/--".
  h.steps(1);
  engine::Text& label = *h.gm().singleTimeText->timeText_;
  EXPECT_EQ(label.text(), "00:42");
  ASSERT_TRUE(h.engine().runUntil([&] { return label.text() != "00:42"; }, 100, kStep));
  EXPECT_EQ(label.text(), "00:41");
  GameManager::current()->clearSingleRoundData(SingleRoundType::Arcade, SingleGameMode::Single);
}
