// The swap's bookkeeping and timeline in fixed steps, and the cascade: groups
// flipping side by side, the removal time, refill keys, fall distances, the
// combo progression, one goal test per move, marked caps flipped after the
// fall, and the memory round's path.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// A settled round whose board is then laid out exactly.
struct Board {
  explicit Board(SingleFixture f = {}) {
    h.startRound(f, 4);
    EXPECT_TRUE(h.runUntilIdle());
  }
  SingleHarness h;
  SingleGameManager& gm() { return h.gm(); }
};

// The fixed step at which each clip first played, counted from the start of the run.
struct SoundSteps {
  std::map<std::string, std::vector<int>> at;
  size_t seen = 0;
  void take(int step) {
    const auto clips = engine::AudioLog::clips();
    for (; seen < clips.size(); ++seen) at[clips[seen]].push_back(step);
  }
};
}  // namespace

TEST(SingleSwapTest, ARefusedSwapRollsOutAndBackAndChangesNoCounter) {
  Board b;
  b.h.lay({});
  SingleGameManager& gm = b.gm();
  const auto before = *gm.saveData;
  SingleCap* one = b.h.at(2, 5);
  SingleCap* other = b.h.at(3, 6);
  gm.swapCapPos(one, other, true);
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_EQ(b.h.at(3, 6), one);  // exchanged in the dictionary at once
  SoundSteps s;
  s.take(0);
  int touchBack = -1;
  for (int step = 1; step <= 80 && touchBack < 0; ++step) {
    b.h.steps(1);
    s.take(step);
    if (gm.touchEnable) touchBack = step;
  }
  // 0.42 s is 21 steps; each child of an action sequence takes a step of its own, so the
  // swap back comes a few steps after 0.52 s, and touch with its landing.
  ASSERT_EQ(s.at["Audio/swap"].size(), 2u);
  ASSERT_EQ(s.at["Audio/flip_first"].size(), 2u);
  ASSERT_EQ(s.at["Audio/wrong"].size(), 1u);
  EXPECT_GE(s.at["Audio/flip_first"][0], 21);
  EXPECT_LE(s.at["Audio/flip_first"][0], 22);
  EXPECT_GE(s.at["Audio/wrong"][0], 26);
  EXPECT_LE(s.at["Audio/wrong"][0], 30);
  EXPECT_EQ(s.at["Audio/swap"][1], s.at["Audio/wrong"][0]);
  EXPECT_EQ(s.at["Audio/flip_first"][1], s.at["Audio/wrong"][0] + s.at["Audio/flip_first"][0]);
  EXPECT_EQ(touchBack, s.at["Audio/flip_first"][1]);
  EXPECT_EQ(b.h.at(2, 5), one);
  EXPECT_EQ(gm.saveData->currentMoveCount, before.currentMoveCount);
  EXPECT_EQ(gm.saveData->currentSteps, before.currentSteps);
  EXPECT_EQ(gm.saveData->comboTimes, 0);
}

TEST(SingleSwapTest, AKeptSwapUsesOneStepAndFlipsAfterItsLanding) {
  Board b;
  b.h.lay({{0, 1, CapType::Red}, {0, 3, CapType::Red}, {1, 6, CapType::Red, CapBonusType::X2}});
  SingleGameManager& gm = b.gm();
  const int steps = gm.saveData->currentSteps;
  SingleCap* red = b.h.at(1, 6);
  gm.swapCapPos(red, b.h.at(0, 5), true);
  EXPECT_EQ(gm.saveData->comboTimes, 1);
  EXPECT_EQ(gm.saveData->currentMoveCount, 1);
  EXPECT_EQ(gm.saveData->currentSteps, steps - 1);
  int landed = -1, flipped = -1;
  for (int step = 1; step <= 40 && flipped < 0; ++step) {
    b.h.steps(1);
    if (landed < 0 && red->state == GameCharacterState::CapIdle && red->transform().localEulerAngles().z == 0.f)
      landed = step;
    if (red->state == GameCharacterState::CapFlip || b.h.at(0, 1)->state == GameCharacterState::CapFlip) flipped = step;
  }
  EXPECT_GE(landed, 21);
  EXPECT_LE(landed, 22);
  EXPECT_GE(flipped, 26);
  EXPECT_LE(flipped, 30);
  ASSERT_TRUE(b.h.settle());
  EXPECT_EQ(gm.saveData->currentMoveCount, 1);
  EXPECT_EQ(gm.goalTests, 1);
}

TEST(SingleCascadeTest, GroupsFlipSideBySideAndTheBatchGoesAtOnePointFive) {
  Board b;
  b.h.lay({{0, 1, CapType::Red},
           {0, 3, CapType::Red},
           {0, 5, CapType::Red},
           {7, 0, CapType::Green},
           {7, 2, CapType::Green},
           {7, 4, CapType::Green},
           {7, 6, CapType::Green},
           {7, 8, CapType::Green}});
  SingleGameManager& gm = b.gm();
  SingleCap* above = b.h.at(0, 7);
  std::vector<SingleCap*> batch = gm.findhSameCapsByTargetCap(b.h.at(0, 3), gm.saveData->capDic);
  for (SingleCap* c : gm.findhSameCapsByTargetCap(b.h.at(7, 4), gm.saveData->capDic)) batch.push_back(c);
  ASSERT_EQ(batch.size(), 8u);
  gm.touchEnable = false;
  gm.startFlipSetComboTimesAndMoveCount(true);
  std::map<const SingleCap*, int> flippedAt;
  gm.flipWillRemovedCaps(batch);
  for (SingleCap* c : batch)
    if (c->state == GameCharacterState::CapFlip) flippedAt[c] = 0;
  int removedAt = -1;
  for (int step = 1; step <= 120 && removedAt < 0; ++step) {
    b.h.steps(1);
    for (SingleCap* c : batch)
      if (!flippedAt.count(c) && c->state == GameCharacterState::CapFlip) flippedAt[c] = step;
    if (gm.capAt({0, 5}) != batch[0]) removedAt = step;
  }
  // Each line from its upper end: red 0,5 0,3 0,1 at 0, 0.2, 0.4 s; green 7,8 .. 7,0 at 0 .. 0.8 s.
  auto seconds = [](int step) { return kStep * static_cast<float>(step); };
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(seconds(flippedAt[batch[i]]), 0.2f * static_cast<float>(i), 1e-4f) << i;
  for (size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(seconds(flippedAt[batch[3 + i]]), 0.2f * static_cast<float>(i), 1e-4f) << i;
  // 5 rounds of 0.2 s and 0.5 s more: the removal at 1.5 s.
  EXPECT_NEAR(seconds(removedAt), 1.5f, 1e-4f);
  // The refill keys above the grid, and the fall: the cap above the red line falls three cells in 0.3 s.
  for (const char* key : {"0,1", "0,3", "0,5"}) EXPECT_TRUE(gm.saveData->capDic.containsKey(key)) << key;
  EXPECT_EQ(above->pos.ToPosKey(), "0,1");
  const float startY = gm.glPositionByCapPosition({0, 7}).y;
  EXPECT_GT(above->transform().localPosition().y, gm.glPositionByCapPosition({0, 1}).y);
  b.h.steps(15);
  EXPECT_NEAR(above->transform().localPosition().y, startY - 240.f, 0.01f);
  ASSERT_TRUE(b.h.settle());
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);
  EXPECT_EQ(gm.goalTests, 1);
}

TEST(SingleCascadeTest, RefilledCapsTakeTheRowsAboveTheGridByColumn) {
  Board b;
  b.h.lay({{0, 1, CapType::Red},
           {0, 3, CapType::Red},
           {0, 5, CapType::Red},
           {5, 2, CapType::Green},
           {5, 4, CapType::Green},
           {5, 6, CapType::Green}});
  SingleGameManager& gm = b.gm();
  std::vector<SingleCap*> batch = gm.findhSameCapsByTargetCap(b.h.at(0, 3), gm.saveData->capDic);
  for (SingleCap* c : gm.findhSameCapsByTargetCap(b.h.at(5, 4), gm.saveData->capDic)) batch.push_back(c);
  gm.saveData->comboTimes = 1;
  gm.removeSameCaps(batch, true);
  // The new caps start from rows 15, 17, 19 (even column) and 16, 18, 20 (odd column) and are
  // re-keyed at once into the column's top cells, which their fall of three cells reaches.
  struct Case {
    CapPosition cell;
    int fromRow;
  };
  for (const Case& c : {Case{{0, 9}, 15}, Case{{0, 11}, 17}, Case{{0, 13}, 19}, Case{{5, 10}, 16}, Case{{5, 12}, 18},
                        Case{{5, 14}, 20}}) {
    SingleCap* cap = gm.capAt(c.cell);
    ASSERT_NE(cap, nullptr) << c.cell.ToPosKey();
    EXPECT_EQ(cap->transform().localPosition().y, gm.glPositionByCapPosition({c.cell.x, c.fromRow}).y)
        << c.cell.ToPosKey();
  }
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);
  for (auto& e : gm.saveData->capDic.entries()) EXPECT_TRUE(e.value->pos.isOnBoard()) << e.key;
}

TEST(SingleCascadeTest, ANewLineAfterTheFallRaisesTheComboAndMarkedCapsFlipToo) {
  Board b;
  // After the red line goes, the greens above fall into (0,1) and (0,3), in line with (1,2) and (2,1).
  b.h.lay({{0, 1, CapType::Red},
           {0, 3, CapType::Red},
           {0, 5, CapType::Red},
           {0, 7, CapType::Green},
           {0, 9, CapType::Green},
           {1, 2, CapType::Green},
           {2, 1, CapType::Green}});
  SingleGameManager& gm = b.gm();
  SingleCap* marked = b.h.at(6, 11);
  marked->state = GameCharacterState::CapWillFlip;
  std::vector<int> combos;
  std::vector<bool> hadMarked;
  gm.removalListener = [&](const std::vector<SingleCap*>& caps) {
    combos.push_back(gm.saveData->comboTimes);
    hadMarked.push_back(std::find(caps.begin(), caps.end(), marked) != caps.end());
  };
  gm.touchEnable = false;
  gm.startFlipSetComboTimesAndMoveCount(true);
  gm.flipWillRemovedCaps(gm.findhSameCapsByTargetCap(b.h.at(0, 3), gm.saveData->capDic));
  ASSERT_TRUE(b.h.settle());
  ASSERT_GE(combos.size(), 2u);
  EXPECT_EQ(combos[0], 1);
  EXPECT_EQ(combos[1], 2);
  EXPECT_TRUE(hadMarked[1]);
  const auto clips = engine::AudioLog::clips();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/combo2"), clips.end());
  EXPECT_EQ(gm.saveData->comboTimes, 0);
  EXPECT_TRUE(gm.touchEnable);
  EXPECT_EQ(gm.goalTests, 1);
}

TEST(SingleCascadeTest, AMemoryRoundRemovesWithoutRefillAndTestsTheGoalAtOnce) {
  SingleFixture f;
  f.kind = SingleRoundType::Memory;
  SingleHarness h;
  h.startRound(f, 2);
  SingleGameManager& gm = h.gm();
  h.steps(100);
  ASSERT_TRUE(gm.isMemoryRound());
  SingleCap* above = h.at(0, 5);
  gm.saveData->comboTimes = 0;
  engine::AudioLog::clear();
  gm.removeSameCaps({h.at(0, 1), h.at(0, 3)}, false);
  EXPECT_EQ(gm.goalTests, 1);
  EXPECT_EQ(gm.saveData->capDic.size(), 58u);
  EXPECT_EQ(above->pos.ToPosKey(), "0,1");
  EXPECT_FALSE(gm.saveData->capDic.containsKey("0,13"));
  const auto clips = engine::AudioLog::clips();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/bonus_round_combo0"), clips.end());
}

TEST(SingleCascadeTest, ASpecialHiddenAfterItsEffectFliesOffAndIsDestroyed) {
  SingleFixture f;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {301, 1.f}};
  Board b(f);
  b.h.lay({{3, 6, static_cast<CapType>(301)}});
  SingleGameManager& gm = b.gm();
  SingleCap* special = b.h.at(3, 6);
  engine::Handle<SingleCap> watch(special);
  SingleCap* above = b.h.at(3, 8);
  gm.touchEnable = false;
  gm.startFlipSetComboTimesAndMoveCount(false);
  special->state = GameCharacterState::CapFlip;
  gm.hideTouchCapAndRemoveFlipCaps(special);
  EXPECT_TRUE(special->object().activeSelf());
  EXPECT_EQ(above->pos.ToPosKey(), "3,6");
  ASSERT_TRUE(b.h.settle());
  b.h.steps(80);
  EXPECT_FALSE(watch);
}

TEST(SingleCascadeTest, MarksForRecolouringSpecialsLeaveTheSpecialsColumnAboveIt) {
  Board b;
  // A red line through (2,5) once (2,5) counts; the special stands at (0,3) below (0,5).
  b.h.lay({{2, 1, CapType::Red},
           {2, 3, CapType::Red},
           {2, 5, CapType::Red},
           {0, 3, static_cast<CapType>(304)},
           {0, 5, CapType::Green},
           {0, 7, CapType::Green},
           {0, 9, CapType::Green}});
  SingleGameManager& gm = b.gm();
  SingleCap* special = b.h.at(0, 3);
  // Caps in the special's column at or above it are never marked: they fall when it leaves.
  gm.changeWillFlipStateByCap(b.h.at(0, 7), special);
  EXPECT_TRUE(gm.capsByState(GameCharacterState::CapWillFlip).empty());
  // With (2,3) counted as black no line stands; without that, the whole line is marked.
  gm.changeWillFlipStateByCap(b.h.at(2, 5), special, b.h.at(2, 3));
  EXPECT_TRUE(gm.capsByState(GameCharacterState::CapWillFlip).empty());
  EXPECT_EQ(b.h.at(2, 3)->surfaceColor, CapColor::Red);
  gm.changeWillFlipStateByCap(b.h.at(2, 5), special, nullptr);
  EXPECT_EQ(gm.capsByState(GameCharacterState::CapWillFlip).size(), 3u);
}
