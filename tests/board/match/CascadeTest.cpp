// The cascade: groups turning over in parallel, removal with the refill above
// the board and the fall, the settle check with its combo count, the combo
// sounds, and the special cap's own removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/actions/NSActions.h"
#include "support/BoardFixtures.h"

using boardtest::colourCap;
using boardtest::MoveBoard;

namespace {
constexpr CapType R = CapType::Red;
int count(const std::string& clip) {
  auto v = engine::AudioLog::clips();
  return static_cast<int>(std::count(v.begin(), v.end(), clip));
}
std::vector<Cap*> lineAt(CoreGameManager& gm, Cap* c) { return gm.findhSameCapsByTargetCap(c, gm.saveData->capDic); }
}  // namespace

TEST(FlipRoundsTest, GroupsTurnOverInParallelOnePieceEveryPointTwoSeconds) {
  MoveBoard b;
  // A column of three through (3,8) and a diagonal of three through it: two groups.
  b.lay({colourCap(3, 8, R), colourCap(3, 10, R), colourCap(3, 12, R), colourCap(2, 9, R), colourCap(4, 7, R)});
  CoreGameManager& gm = b.gm;
  gm.startFlipSetComboTimesAndMoveCount(false);
  gm.touchEnable = false;
  gm.flipWillRemovedCaps(lineAt(gm, b.h.at(3, 8)));
  ASSERT_EQ(gm.willRemovedCaps.size(), 5u);
  ASSERT_EQ(gm.allCategoryArr.size(), 2u);
  auto flipped = [&] {
    std::vector<std::string> out;
    for (auto& h : gm.willRemovedCaps)
      if (h && h->state == GameCharacterState::CapFlip) out.push_back(h->pos.ToPosKey());
    return out;
  };
  // Round 0 at once: the first of each group (from the N and NW ends).
  EXPECT_EQ(flipped(), (std::vector<std::string>{"3,12", "2,9"}));
  EXPECT_EQ(count("Audio/flip"), 2);
  // The next round at 0.2 s: the tenth step of 0.02 s.
  b.h.steps(9);
  EXPECT_EQ(flipped().size(), 2u);
  b.h.steps(1);
  // The target is in the column's group (the first axis), so the diagonal's second is (4,7).
  EXPECT_EQ(flipped(), (std::vector<std::string>{"3,12", "3,10", "2,9", "4,7"}));
  b.h.steps(10);  // 0.4 s: the column's last piece, the target; the diagonal group has none left
  EXPECT_EQ(flipped().size(), 5u);
  EXPECT_EQ(count("Audio/flip"), 5);
  // 0.2 s after the last round, then 0.5 s more, the batch leaves at once.
  Cap* first = b.h.at(3, 12);
  int removedAt = -1;
  for (int step = 1; step <= 60 && removedAt < 0; ++step) {
    b.h.steps(1);
    if (b.h.at(3, 12) != first) removedAt = step;
  }
  EXPECT_NEAR(boardtest::kStep * static_cast<float>(removedAt), 0.7f, 1e-4f);
  EXPECT_TRUE(gm.allCategoryArr.empty());
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);
  EXPECT_EQ(count("Audio/combo1"), 1);
}

TEST(RefillTest, AColumnOfThreeAtTheFootOfAnEvenColumn) {
  MoveBoard b;
  b.lay({colourCap(0, 1, R), colourCap(0, 3, R), colourCap(0, 5, R)});
  CoreGameManager& gm = b.gm;
  std::vector<Cap*> above;
  for (int y = 7; y <= 13; y += 2) above.push_back(b.h.at(0, y));
  std::vector<Cap*> W = lineAt(gm, b.h.at(0, 1));
  ASSERT_EQ(W.size(), 3u);
  gm.saveData->comboTimes = 1;
  gm.removeSameCaps(W, true);
  // The removed pieces left the dictionary and the pieces layer, and take no more taps.
  for (Cap* w : W) {
    EXPECT_EQ(w->transform().parent(), &gm.willRemovedLayer()->transform());
    EXPECT_FALSE(w->isEnableClick);
    EXPECT_EQ(w->state, GameCharacterState::CapFallOff);
  }
  // Every piece of the column has its new cell at once: the old ones 3 cells lower,
  // the new ones (made at 15, 17, 19) in the top cells 9, 11, 13.
  for (size_t i = 0; i < above.size(); ++i) EXPECT_EQ(b.h.at(0, 1 + 2 * static_cast<int>(i)), above[i]);
  for (int y : {9, 11, 13}) {
    Cap* fresh = b.h.at(0, y);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->transform().localPosition().y, gm.glPositionByCapPosition({0, y + 6}).y) << y;
  }
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);
  EXPECT_EQ(gm.animationCaps.size(), 7u);
  // All fall 240 units in 0.3 s.
  b.h.steps(14);
  EXPECT_GT(b.h.at(0, 13)->transform().localPosition().y, gm.glPositionByCapPosition({0, 13}).y);
  b.h.steps(2);
  for (int y = 1; y <= 13; y += 2)
    EXPECT_FLOAT_EQ(b.h.at(0, y)->transform().localPosition().y, gm.glPositionByCapPosition({0, y}).y) << y;
  // The pieces of other columns did not move.
  EXPECT_EQ(b.h.at(1, 0)->transform().localPosition(), gm.glPositionByCapPosition({1, 0}));
}

TEST(RefillTest, OddColumnsRefillFromSixteenAndOnlyPiecesAboveFall) {
  MoveBoard b;
  b.lay({colourCap(3, 4, R), colourCap(3, 6, R), colourCap(3, 8, R)});
  CoreGameManager& gm = b.gm;
  Cap* below = b.h.at(3, 2);
  Cap* top = b.h.at(3, 14);
  gm.removeSameCaps(lineAt(gm, b.h.at(3, 4)), true);
  EXPECT_EQ(b.h.at(3, 2), below);
  EXPECT_EQ(b.h.at(3, 8), top);
  EXPECT_FLOAT_EQ(b.h.at(3, 14)->transform().localPosition().y, gm.glPositionByCapPosition({3, 20}).y);
  EXPECT_FLOAT_EQ(b.h.at(3, 10)->transform().localPosition().y, gm.glPositionByCapPosition({3, 16}).y);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&below->transform()), 0);
}

TEST(CascadeTest, AFallThatMakesALineIsTheNextComboThenTheBoardSettles) {
  MoveBoard b;
  // Swapping (1,0) with (0,1) lines up red in column 0; the green above falls to
  // (0,1) and meets (1,2) and (2,3) on the NE-SW diagonal: a second batch.
  b.lay({colourCap(1, 0, R), colourCap(0, 3, R), colourCap(0, 5, R), colourCap(0, 7, CapType::Green),
         colourCap(1, 2, CapType::Green), colourCap(2, 3, CapType::Green)});
  CoreGameManager& gm = b.gm;
  b.dragFrom(1, 0, {-60.f, 30.f});
  EXPECT_EQ(gm.saveData->comboTimes, 1);
  std::vector<int> combos;
  int settledAt = -1;
  for (int step = 0; step < 1500 && settledAt < 0; ++step) {
    b.h.steps(1);
    const int c = gm.saveData->comboTimes;
    if (combos.empty() || combos.back() != c) combos.push_back(c);
    if (gm.touchEnable) settledAt = step;
    // Touch stays off exactly until the combo count is back to 0.
    EXPECT_EQ(gm.touchEnable, c == 0) << step;
  }
  ASSERT_GE(settledAt, 0);
  ASSERT_GE(combos.size(), 3u);
  EXPECT_EQ(combos[0], 1);
  EXPECT_EQ(combos[1], 2);
  EXPECT_EQ(combos.back(), 0);
  EXPECT_EQ(count("Audio/combo1"), 1);
  EXPECT_EQ(count("Audio/combo2"), 1);
  EXPECT_FALSE(gm.isSpecialMatching);
  EXPECT_TRUE(gm.needCountMovesLeft);
  EXPECT_FALSE(b.h.anyLine());
  EXPECT_EQ(gm.saveData->currentMoveCount, 1);
}

TEST(CascadeTest, TheSettleCheckWaitsForTheFallToEnd) {
  MoveBoard b;
  b.lay({colourCap(0, 1, R), colourCap(0, 3, R), colourCap(0, 5, R)});
  CoreGameManager& gm = b.gm;
  gm.touchEnable = false;
  gm.saveData->comboTimes = 1;
  gm.removeSameCaps(lineAt(gm, b.h.at(0, 1)), true);  // falls of 0.3 s
  // The check runs once the sum of fixed steps exceeds 0.3 s: not while pieces still fall.
  b.h.steps(15);
  EXPECT_FALSE(gm.touchEnable);
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&b.h.at(0, 13)->transform()), 0);
}

TEST(CascadeTest, ItemRemovalIsAMoveWithoutAStep) {
  MoveBoard b;
  b.lay({colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R), colourCap(5, 8, CapType::Green)});
  CoreGameManager& gm = b.gm;
  const int steps = gm.saveData->currentSteps;
  gm.checkSameCap(b.h.at(5, 8));  // no line: touch comes straight back and the board reads settled
  EXPECT_TRUE(gm.touchEnable);
  EXPECT_EQ(gm.saveData->comboTimes, 0);
  EXPECT_TRUE(gm.needCountMovesLeft);
  gm.checkSameCap(b.h.at(3, 8));
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_EQ(gm.saveData->currentMoveCount, 2);
  EXPECT_EQ(gm.saveData->currentSteps, steps);
  ASSERT_TRUE(b.settle());
}

TEST(CascadeTest, ComboSoundsByCountAndRoundKind) {
  const struct {
    int combo;
    const char* other;
    const char* memory;
  } cases[] = {{0, nullptr, "Audio/bonus_round_combo0"},
               {1, "Audio/combo1", "Audio/bonus_round_combo1"},
               {5, "Audio/combo5", "Audio/bonus_round_combo5"},
               {6, "Audio/combo6", "Audio/bonus_round_combo6"},
               {9, "Audio/combo6", "Audio/bonus_round_combo6"}};
  for (bool memory : {false, true}) {
    boardtest::RoundFixture f;
    if (memory) f.roundType = RoundType::Memory;
    MoveBoard b(3, f);
    for (auto& c : cases) {
      engine::AudioLog::clear();
      b.gm.saveData->comboTimes = c.combo;
      b.gm.playCombosSound();
      const char* want = memory ? c.memory : c.other;
      EXPECT_EQ(engine::AudioLog::clips(), want ? std::vector<std::string>{want} : std::vector<std::string>{})
          << memory << " " << c.combo;
    }
  }
}

TEST(CascadeTest, MarksForTheNextBatchSkipTheTouchedColumnAbove) {
  MoveBoard b;
  b.lay({colourCap(4, 7, R), colourCap(5, 8, R), colourCap(6, 9, R), colourCap(5, 6, CapType::Green),
         colourCap(5, 10, R), colourCap(5, 12, R)});
  CoreGameManager& gm = b.gm;
  Cap* touch = b.h.at(5, 6);
  gm.changeWillFlipStateByCap(b.h.at(5, 12), touch);  // in the touched column above it: nothing
  EXPECT_TRUE(gm.capsByState(GameCharacterState::CapWillFlip).empty());
  gm.changeWillFlipStateByCap(b.h.at(4, 7), touch, b.h.at(6, 9));  // (6,9) blacked out for the search
  EXPECT_TRUE(gm.capsByState(GameCharacterState::CapWillFlip).empty());
  EXPECT_EQ(b.h.at(6, 9)->surfaceColor, CapColor::Red);
  gm.changeWillFlipStateByCap(b.h.at(4, 7), touch);  // (5,8) stands in the touched column above it
  std::vector<std::string> marked;
  for (Cap* c : gm.capsByState(GameCharacterState::CapWillFlip)) marked.push_back(c->pos.ToPosKey());
  std::sort(marked.begin(), marked.end());
  EXPECT_EQ(marked, (std::vector<std::string>{"4,7", "6,9"}));
}

// A special cap that fired is hidden with its shadow and is part of its own
// removal batch. Actions pause on hidden objects, so a fly-off would never end:
// it is destroyed at once instead of staying on the fly-off layer for the scene.
TEST(CascadeFaultTest, TheFiredSpecialCapIsDestroyedNotLeftHidden) {
  MoveBoard b;
  b.lay({colourCap(3, 8, CapType::Atomic)});
  CoreGameManager& gm = b.gm;
  Cap* special = b.h.at(3, 8);
  CapShadow* shadow = special->capShadow.get();
  engine::Handle<Cap> specialHandle(special);
  engine::Handle<CapShadow> shadowHandle(shadow);
  std::vector<engine::Handle<Cap>> hit;
  for (CapDirection d : {CapDirection::N, CapDirection::S, CapDirection::NE}) hit.emplace_back(gm.capByCap(special, d));
  gm.touchEnable = false;
  gm.startFlipSetComboTimesAndMoveCount(true);
  special->state = GameCharacterState::CapFlip;
  for (auto& h : hit) {
    h->state = GameCharacterState::CapFlip;
    h->playFlipActionWithSoundAndDisplayBonus(true);
  }
  gm.hideTouchCapAndRemoveFlipCaps(special);
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);  // four removed, four refilled
  b.h.steps(1);
  EXPECT_FALSE(specialHandle);
  EXPECT_FALSE(shadowHandle);
  ASSERT_TRUE(b.settle());
  b.h.steps(160);  // the other pieces' fly-offs end too, and the bubble bursts (3 s)
  for (auto& h : hit) EXPECT_FALSE(h);
  EXPECT_EQ(gm.willRemovedLayer()->transform().childCount(), 0);
}

// Pieces flying off pass over the board while touch is already back: they take
// no pointer, so a drag under one reaches the board's piece.
TEST(CascadeFaultTest, FlyingPiecesDoNotCatchThePointer) {
  MoveBoard b;
  b.lay({colourCap(3, 6, R), colourCap(3, 8, R), colourCap(3, 10, R)});
  CoreGameManager& gm = b.gm;
  Cap* gone = b.h.at(3, 8);
  gm.removeSameCaps(lineAt(gm, gone), true);
  gm.touchEnable = true;
  for (auto& r : engine::EventSystem::shared().raycastAll(b.screenOf(3, 8)))
    if (engine::SceneObject* o = r.object.get()) {
      EXPECT_NE(o->transform().parent(), &gone->transform());
    }
  gone->selectClick();
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
}
