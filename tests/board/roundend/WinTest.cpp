// The round's ends on the headless clock: the win's bonuses and record, the
// losses, and the clear-out of the board.
#include <gtest/gtest.h>

#include "app/boards/PlaceholderBoard.h"
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/FloatScore.h"
#include "board/hud/ActivityTimeText.h"
#include "board/pets/Pet.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/actions/NSActions.h"
#include "RoundEndFixture.h"

using boardtest::colourCap;
using boardtest::RoundEndBoard;
using boardtest::RoundFixture;

namespace {
// A settled board whose goal is reached; the win starts when the goal test runs.
void reachGoal(RoundEndBoard& b, int steps) {
  // The counters are written directly, so no cap leaves the board and the score stays as it was
  // until the win adds its bonuses.
  b.gm.saveData->currentRemovedCount = 100000;
  b.gm.saveData->currentSteps = steps;
  b.gm.possibleMoves = 3;
}

bool runUntilGoalBoard(RoundEndBoard& b) {
  return b.h.engine().runUntil([&] { return b.opened("BoardRoundGoal"); }, 2000, boardtest::kStep);
}

// The stored object itself is returned, not a copy, so a test can tell a kept result from a
// replaced one. Null means that the round has no pending result.
std::shared_ptr<RoundData> pending(int round) {
  auto& m = GameManager::current()->playerData->localRoundDatas;
  auto it = m.find(round);
  return it == m.end() ? nullptr : it->second;
}
}  // namespace

TEST(WinTest, StepsLeftCountIntoTheScoreOneAtATime) {
  RoundEndBoard b;
  b.lay({});
  reachGoal(b, 5);
  std::vector<float> times;
  float last = b.gm.saveData->score;
  b.gm.displayGameProgress();
  ASSERT_TRUE(b.gm.roundWon);
  EXPECT_FALSE(b.gm.touchEnable);
  times.push_back(engine::Time::time());
  // The first step is paid inside the call that finds the win, before a frame has run. The other
  // four follow in the loop, which makes five times in all.
  EXPECT_EQ(b.gm.saveData->score - last, 1000.f);
  last = b.gm.saveData->score;
  for (int i = 0; i < 100 && !b.opened("BoardRoundGoal"); ++i) {
    b.h.steps(1);
    EXPECT_FALSE(b.gm.touchEnable);
    if (b.gm.saveData->score != last) {
      EXPECT_EQ(b.gm.saveData->score - last, 1000.f);
      last = b.gm.saveData->score;
      times.push_back(engine::Time::time());
    }
  }
  ASSERT_EQ(times.size(), 5u);
  for (size_t i = 1; i < times.size(); ++i) {
    // A wait of 0.05 s ends on a frame, and frames are 0.02 s apart, so the payments come about
    // 0.06 s apart. The bounds leave room for rounding.
    EXPECT_GE(times[i] - times[i - 1], 0.05f - 1e-4f);
    EXPECT_LE(times[i] - times[i - 1], 0.07f);
  }
  EXPECT_EQ(b.gm.saveData->currentSteps, 0);
  EXPECT_TRUE(b.opened("BoardRoundGoal"));
  EXPECT_TRUE(b.labels().empty()) << "the step bonus shows no floating text";
}

TEST(WinTest, TheBonusWaitsRunInScaledTime) {
  RoundEndBoard b;
  b.lay({});
  reachGoal(b, 3);
  engine::Time::setTimeScale(0.5f);
  b.gm.displayGameProgress();
  int frames = 0;
  while (!b.opened("BoardRoundGoal") && frames < 200) {
    b.h.steps(1);
    ++frames;
  }
  // The time scale is static and outlives this board, so it must be put back or later tests would
  // run at half speed.
  engine::Time::setTimeScale(1.f);
  // Three waits of 0.05 s of game time at half speed: about 0.3 s of frames.
  EXPECT_GE(frames, 15);
  // At half speed a frame of 0.02 s gives 0.01 s of game time, so three waits need at least 15
  // frames. The upper bound allows a few frames more for the waits to be noticed.
  EXPECT_LE(frames, 20);
}

TEST(WinTest, SpecialCapsLeftOnTheBoardPayOutOverTheirCaps) {
  RoundEndBoard b;
  b.lay({colourCap(1, 2, CapType::Bomb), colourCap(4, 5, CapType::Gun), colourCap(6, 9, CapType::Gun)});
  reachGoal(b, 0);
  const float before = b.gm.saveData->score;
  b.gm.displayGameProgress();
  ASSERT_TRUE(runUntilGoalBoard(b));
  // The bomb pays 600 and each gun 100, so 600 + 2 * 100 = 800. There are no steps left, so no
  // step bonus mixes in.
  EXPECT_EQ(b.gm.saveData->score - before, 800.f);
  EXPECT_EQ(b.labels(), (std::vector<std::string>{"600", "100", "100"}));
  // Each label starts where its cap stands; the caps stay on the board.
  auto labels = b.labelObjects();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_NEAR(labels[0]->transform().localPosition().x, b.h.at(1, 2)->transform().localPosition().x, 0.5f);
  EXPECT_NE(b.h.at(4, 5), nullptr);
}

TEST(WinTest, StarsByTheThresholds) {
  // The fixture's star scores are 1000, 2000 and 3000.
  const struct {
    float score;
    int star;
  } cases[] = {{500.f, 0}, {1000.f, 1}, {1999.f, 1}, {2000.f, 2}, {2999.f, 2}, {3000.f, 3}, {9000.f, 3}};
  for (auto& c : cases) {
    RoundEndBoard b;
    b.lay({});
    reachGoal(b, 0);
    // The score is set after reachGoal and with 0 steps left, so no step bonus shifts it away from
    // the threshold under test.
    b.gm.saveData->score = c.score;
    // A record must exist before the win, or its absence afterwards would prove nothing.
    b.writeRecord();
    b.gm.displayGameProgress();
    ASSERT_TRUE(runUntilGoalBoard(b));
    auto record = pending(b.gm.saveData->round);
    ASSERT_NE(record, nullptr) << c.score;
    // A threshold counts as reached at its exact value: 1999 gives one star and 2000 gives two.
    EXPECT_EQ(record->star, c.star) << c.score;
    EXPECT_EQ(record->score, c.score);
    EXPECT_EQ(record->state, RoundState::PassedNotCollect);
    EXPECT_FALSE(b.hasRecord()) << "the saved board goes at the win";
  }
}

TEST(WinTest, ASecondWinKeepsTheFirstPendingResult) {
  RoundEndBoard b;
  b.lay({});
  auto first = std::make_shared<RoundData>();
  first->round = b.gm.saveData->round;
  first->star = 1;
  first->score = 1200.f;
  GameManager::current()->playerData->localRoundDatas[first->round] = first;
  // Two steps left bring 2000 points, more than the 1200 already pending, so even a better second
  // result must not replace the first.
  reachGoal(b, 2);
  b.gm.displayGameProgress();
  ASSERT_TRUE(runUntilGoalBoard(b));
  auto kept = pending(first->round);
  // The pointers are compared, so a new object with equal values would fail too.
  ASSERT_EQ(kept, first);
  EXPECT_EQ(kept->star, 1);
  EXPECT_EQ(kept->score, 1200.f);
  EXPECT_EQ(GameManager::current()->playerData->localRoundDatas.size(), 1u);
}

TEST(WinTest, ClearOutAtOnceOrAfterASecondInMemoryAndPuzzleRounds) {
  const struct {
    RoundType type;
    bool delayed;
  } cases[] = {
      {RoundType::AnyCap, false}, {RoundType::Memory, true}, {RoundType::Puzzle, true}, {RoundType::Ice, false}};
  for (auto& c : cases) {
    RoundEndBoard b(RoundEndBoard::ofType(c.type, "1"));
    b.lay({});
    // Both counters are set because the round types do not share one goal count; 10 is above the
    // goal of 1 in either.
    b.gm.saveData->currentRemovedCount = 10;
    b.gm.saveData->currentTargetCount = 10;
    b.gm.saveData->currentSteps = 0;
    if (c.type == RoundType::Puzzle) {
      // The puzzle's own pets are replaced by two that share the cap at (3,6), so its end is
      // reached without playing moves.
      b.gm.saveData->pets.clear();
      for (int i = 0; i < 2; ++i) {
        auto* pet = engine::SceneObject::create("Pet")->addComponent<RoleMale>();
        pet->onCap = b.h.at(3, 6);
        b.gm.saveData->pets.emplace_back(pet);
      }
    }
    b.gm.displayGameProgress();
    ASSERT_TRUE(runUntilGoalBoard(b)) << static_cast<int>(c.type);
    Cap* cap = b.h.at(0, 1);
    // A running action on a cap is the sign that the clear-out has begun; its position may not
    // have changed yet.
    const int running = TransformExtend::numberOfRunningActions(&cap->transform());
    EXPECT_EQ(running == 0, c.delayed) << static_cast<int>(c.type);
    if (!c.delayed) continue;
    b.h.steps(50);  // 1.0 s of fixed steps: not yet more than 1.0 s
    EXPECT_EQ(TransformExtend::numberOfRunningActions(&cap->transform()), 0) << static_cast<int>(c.type);
    // Two more steps bring the time to 1.04 s, past the delay.
    b.h.steps(2);
    EXPECT_GT(TransformExtend::numberOfRunningActions(&cap->transform()), 0) << static_cast<int>(c.type);
  }
}

TEST(WinTest, SweepSlidesTheColumnsOffOneAfterAnother) {
  RoundEndBoard b;
  b.lay({});
  Cap* left = b.h.at(0, 1);
  Cap* right = b.h.at(7, 14);
  const engine::Vector3 rightStart = right->transform().localPosition();
  const float leftStart = left->transform().localPosition().y;
  b.gm.removeCapsByVerticalLine();
  b.h.steps(14);  // 0.28 s: every column still waits
  EXPECT_FLOAT_EQ(left->transform().localPosition().y, leftStart);
  b.h.steps(4);  // 0.36 s: the first column has begun, the last waits 1.35 s
  EXPECT_LT(left->transform().localPosition().y, leftStart);
  EXPECT_EQ(right->transform().localPosition(), rightStart);
  // In all 118 steps, or 2.36 s, have run, which leaves the last column about 1 s to slide after
  // its wait of 1.35 s.
  b.h.steps(100);
  EXPECT_FLOAT_EQ(left->transform().localPosition().y, -40.f);
  EXPECT_FLOAT_EQ(right->transform().localPosition().y, -40.f);
  EXPECT_FLOAT_EQ(right->transform().localPosition().x, rightStart.x);
  EXPECT_EQ(b.gm.saveData->capDic.size(), 60u) << "the caps stay in the dictionary";
}

TEST(WinTest, LossesDeleteTheSavedBoardAndClearTheBoard) {
  for (bool noMove : {false, true}) {
    RoundEndBoard b;
    b.lay({});
    b.writeRecord();
    // The flag is raised first to tell the two losses apart: noMove lowers it, while gameOver
    // leaves it as it was.
    GameManager::current()->isLoadingData = true;
    if (noMove)
      b.gm.noMove();
    else
      b.gm.gameOver();
    EXPECT_FALSE(b.hasRecord());
    EXPECT_TRUE(b.opened(noMove ? "BoardRoundNoMove" : "BoardRoundGameOver"));
    EXPECT_EQ(GameManager::current()->isLoadingData, !noMove);
    EXPECT_FALSE(b.gm.touchEnable);
    EXPECT_GT(TransformExtend::numberOfRunningActions(&b.h.at(3, 6)->transform()), 0);
    // A loss leaves no pending result behind, unlike a win.
    EXPECT_TRUE(GameManager::current()->playerData->localRoundDatas.empty());
  }
}

TEST(WinTest, StandInBoardsDoWhatTheRoundReliesOn) {
  {
    RoundEndBoard b;
    b.lay({});
    b.gm.saveData->currentSteps = 0;
    b.gm.buySteps();
    auto* offer = engine::SceneObject::find("BoardGameOverBuySteps")->getComponent<PlaceholderBoard>();
    ASSERT_NE(offer, nullptr);
    // Closing the offer without buying ends the round, so the game-over banner opens from the
    // answer itself.
    ASSERT_TRUE(offer->answer("close"));
    EXPECT_TRUE(b.opened("BoardRoundGameOver"));
    // The banner closes after 2 s.
    b.h.steps(99);
    // After 99 steps, 1.98 s, the banner still stands; three more make 2.04 s and it is gone.
    EXPECT_NE(engine::SceneObject::find("BoardRoundGameOver"), nullptr);
    b.h.steps(3);
    EXPECT_EQ(engine::SceneObject::find("BoardRoundGameOver"), nullptr);
  }
  for (bool arcade : {false, true}) {
    RoundEndBoard b(arcade ? RoundEndBoard::ofType(RoundType::ActivityArcade) : RoundFixture());
    b.lay({});
    // The clock is started in both rounds, so that a stopped clock after the question can only
    // mean that the question paused it.
    b.gm.activityTimeText->startCountTime();
    b.gm.noMoveConfirm();
    auto* question = engine::SceneObject::find("BoardNoMoveConfirm")->getComponent<PlaceholderBoard>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(b.gm.activityTimeText->startime, !arcade) << "the question pauses the arcade clock";
    ASSERT_TRUE(question->answer("continue"));
    EXPECT_TRUE(b.gm.activityTimeText->startime);
    b.gm.noMoveConfirm();
    // The first question has been answered, so the second one is looked up anew before it is
    // answered.
    question = engine::SceneObject::find("BoardNoMoveConfirm")->getComponent<PlaceholderBoard>();
    ASSERT_TRUE(question->answer("quit"));
    b.h.steps(1);
    // The same answer ends the two rounds differently: the arcade round goes to its time-up board,
    // the other to the no-move board.
    EXPECT_TRUE(b.opened(arcade ? "BoardActivityArcadeRoundTimeup" : "BoardRoundNoMove")) << arcade;
    if (arcade) {
      EXPECT_TRUE(b.gm.activityTimeText->isTimeOver()) << "a quit is a time-up";
    }
  }
}
