// The drag input and the swap: the direction sectors with their bounds, the
// refusals, a swap that makes no line and trades back, a swap that hands its
// lines to the cascade, and the timeline of both in fixed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/Cap.h"
#include "board/CapsController.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "support/BoardFixtures.h"

using boardtest::colourCap;
using boardtest::MoveBoard;

namespace {
std::vector<std::string> sounds() { return engine::AudioLog::clips(); }
int count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}
}  // namespace

TEST(DragDirectionTest, SectorsInTheirTestOrderWithBoundsIncluded) {
  const struct {
    float angle;
    CapDirection expected;
  } cases[] = {
      {0.f, CapDirection::N},
      {29.9f, CapDirection::N},
      {30.f, CapDirection::N},
      {30.1f, CapDirection::NE},
      {63.4f, CapDirection::NE},
      {90.f, CapDirection::NE},
      {90.1f, CapDirection::SE},
      {150.f, CapDirection::SE},
      {150.1f, CapDirection::S},
      {180.f, CapDirection::S},
      {-180.f, CapDirection::S},
      {-150.f, CapDirection::S},
      {-149.9f, CapDirection::SW},
      {-116.6f, CapDirection::SW},
      {-90.f, CapDirection::SW},
      {-89.9f, CapDirection::NW},
      {-30.1f, CapDirection::NW},
      {-30.f, CapDirection::N},
      {std::numeric_limits<float>::quiet_NaN(), CapDirection::UNKOWN},
  };
  for (auto& c : cases) EXPECT_EQ(CapsController::directionOfAngle(c.angle), c.expected) << c.angle;
}

TEST(DragDirectionTest, FromTheRecordedDragVector) {
  const struct {
    engine::Vector2 v;
    CapDirection expected;
  } cases[] = {
      {{0.f, 50.f}, CapDirection::N},  {{80.f, 40.f}, CapDirection::NE},   {{80.f, -40.f}, CapDirection::SE},
      {{0.f, -50.f}, CapDirection::S}, {{-80.f, -40.f}, CapDirection::SW}, {{-80.f, 40.f}, CapDirection::NW},
      {{1.f, 0.f}, CapDirection::NE},  {{-1.f, 0.f}, CapDirection::SW},
  };
  CapsController c;
  for (auto& k : cases) {
    c.dragStartPosition = {100.f, 100.f};
    c.dragEndPosition = engine::Vector2{100.f, 100.f} + k.v;
    EXPECT_EQ(c.getCapDirection(), k.expected) << k.v.x << "," << k.v.y;
  }
}

// Every neighbour of a cell on the screen lies in its own sector.
TEST(DragDirectionTest, NeighbourCentresOnTheScreenFallInTheirSectors) {
  MoveBoard b;
  for (CapDirection d :
       {CapDirection::SE, CapDirection::S, CapDirection::SW, CapDirection::NW, CapDirection::N, CapDirection::NE}) {
    const CapPosition n = CoreGameManager::neighbourPosition({3, 8}, d);
    EXPECT_EQ(CapsController::directionOfDrag(b.screenOf(n.x, n.y) - b.screenOf(3, 8)), d) << NSEnumName(d);
  }
}

TEST(SwapRefusalTest, RefusedDragsMoveNothingAndSaySo) {
  const struct {
    const char* name;
    std::vector<boardtest::PieceSpec> pieces;
    int x, y;
    engine::Vector2 delta;
    bool wrong;  // "Audio/wrong" played
  } cases[] = {
      {"up from the top of a column", {}, 1, 14, {0.f, 60.f}, true},
      {"left from column 0", {}, 0, 7, {-60.f, 30.f}, true},
      {"from a black blocker", {colourCap(3, 8, CapType::Black)}, 3, 8, {0.f, 60.f}, true},
      {"onto a black blocker", {colourCap(3, 10, CapType::Black)}, 3, 8, {0.f, 60.f}, true},
      {"onto a special cap", {colourCap(3, 10, CapType::Alien)}, 3, 8, {0.f, 60.f}, true},
      {"from an empty spot beside the board", {}, 8, 7, {-60.f, 0.f}, false},
  };
  for (auto& c : cases) {
    MoveBoard b;
    b.lay(c.pieces);
    const auto before = b.h.kinds();
    b.dragFrom(c.x, c.y, c.delta);
    EXPECT_TRUE(b.gm.touchEnable) << c.name;
    EXPECT_EQ(b.gm.currentSelectCap.get(), nullptr) << c.name;
    EXPECT_EQ(count(sounds(), "Audio/wrong"), c.wrong ? 1 : 0) << c.name;
    EXPECT_EQ(count(sounds(), "Audio/swap"), 0) << c.name;
    b.h.steps(40);
    EXPECT_EQ(b.h.kinds(), before) << c.name;
    EXPECT_EQ(b.gm.saveData->currentMoveCount, 0) << c.name;
  }
}

TEST(SwapRefusalTest, NoInputWhileTouchIsOffOrAnItemIsArmed) {
  for (int variant = 0; variant < 2; ++variant) {
    MoveBoard b;
    b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 12, CapType::Red), colourCap(3, 14, CapType::Red)});
    if (variant == 0)
      b.gm.touchEnable = false;
    else
      b.gm.useItem = true;
    b.dragFrom(3, 8, {0.f, 60.f});
    EXPECT_EQ(b.gm.currentSelectCap.get(), nullptr) << variant;
    EXPECT_TRUE(sounds().empty()) << variant;
    EXPECT_EQ(b.h.at(3, 8)->type, CapType::Red) << variant;
  }
}

TEST(SwapRefusalTest, ADragFromASpecialCapFiresItWhateverTheDirection) {
  MoveBoard b;
  b.lay({colourCap(1, 14, CapType::Atomic)});
  Cap* special = b.h.at(1, 14);
  b.dragFrom(1, 14, {0.f, 60.f});  // toward the board's edge
  // The special's own tap ran: with the selection already on it, the tap clears it.
  EXPECT_EQ(b.gm.currentSelectCap.get(), nullptr);
  EXPECT_EQ(b.h.at(1, 14), special);
  EXPECT_EQ(count(sounds(), "Audio/wrong"), 0);
}

TEST(SwapTest, ASwapWithoutALineTradesBackAndUsesNoMove) {
  MoveBoard b;
  b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 10, CapType::Green)});
  Cap* red = b.h.at(3, 8);
  Cap* green = b.h.at(3, 10);
  const auto before = b.h.kinds();
  const int steps = b.gm.saveData->currentSteps;
  const engine::Vector3 redAt = red->transform().localPosition();
  const engine::Vector3 greenAt = green->transform().localPosition();
  b.dragFrom(3, 8, {0.f, 60.f});
  // The dictionary trades at once, before anything moves.
  EXPECT_FALSE(b.gm.touchEnable);
  EXPECT_EQ(b.h.at(3, 10), red);
  EXPECT_EQ(b.h.at(3, 8), green);
  EXPECT_EQ(red->pos, CapPosition(3, 10));
  EXPECT_EQ(red->transform().localPosition(), redAt);
  // Each is turned toward the cell it comes from: red (now above) toward S, green toward N.
  EXPECT_NEAR(red->transform().localEulerAngles().z, 0.f, 1e-3f);
  EXPECT_NEAR(green->transform().localEulerAngles().z, 180.f, 1e-3f);
  EXPECT_EQ(red->state, GameCharacterState::CapFlip360);
  EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/swap"});
  ASSERT_TRUE(b.settle(200));
  EXPECT_EQ(b.h.at(3, 8), red);
  EXPECT_EQ(b.h.at(3, 10), green);
  EXPECT_EQ(red->transform().localPosition(), redAt);
  EXPECT_EQ(green->transform().localPosition(), greenAt);
  EXPECT_NEAR(red->transform().localEulerAngles().z, 0.f, 1e-3f);
  EXPECT_EQ(b.h.kinds(), before);
  EXPECT_EQ(b.gm.saveData->currentMoveCount, 0);
  EXPECT_EQ(b.gm.saveData->currentSteps, steps);
  EXPECT_EQ(red->state, GameCharacterState::CapIdle);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"Audio/swap", "Audio/flip_first", "Audio/wrong", "Audio/swap",
                                                "Audio/flip_first"}));
}

TEST(SwapTest, ASwapThatMakesALineCountsAMoveAndStartsTheCascade) {
  MoveBoard b;
  // Red at (3,8) dragged up onto (3,10) joins (3,12) and (3,14).
  b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 12, CapType::Red), colourCap(3, 14, CapType::Red)});
  Cap* red = b.h.at(3, 8);
  const int steps = b.gm.saveData->currentSteps;
  b.dragFrom(3, 8, {0.f, 60.f});
  EXPECT_FALSE(b.gm.touchEnable);
  EXPECT_EQ(b.gm.saveData->comboTimes, 1);
  EXPECT_EQ(b.gm.saveData->currentMoveCount, 1);
  EXPECT_EQ(b.gm.saveData->currentSteps, steps - 1);
  EXPECT_EQ(b.h.at(3, 10), red);
  ASSERT_TRUE(b.settle());
  EXPECT_FALSE(b.h.anyLine());
  EXPECT_EQ(b.h.keys().size(), 60u);
  EXPECT_EQ(count(sounds(), "Audio/wrong"), 0);
  EXPECT_EQ(count(sounds(), "Audio/combo1"), 1);
}

TEST(SwapTest, TappingTwoNeighboursSwapsThem) {
  MoveBoard b;
  b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 12, CapType::Red), colourCap(3, 14, CapType::Red)});
  Cap* red = b.h.at(3, 8);
  Cap* above = b.h.at(3, 10);
  red->selectClick();
  EXPECT_EQ(b.gm.currentSelectCap.get(), red);
  above->selectClick();
  EXPECT_EQ(b.gm.currentSelectCap.get(), nullptr);
  EXPECT_EQ(b.h.at(3, 10), red);
  EXPECT_EQ(b.gm.saveData->currentMoveCount, 1);
}

TEST(SwapTest, AGreyMovesLikeAColourCap) {
  MoveBoard b;
  // The grey at (3,10) trades with the red below it, which then lines up with (3,12) and (3,14).
  b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 10, CapType::Grey), colourCap(3, 12, CapType::Red),
         colourCap(3, 14, CapType::Red)});
  Cap* grey = b.h.at(3, 10);
  b.dragFrom(3, 10, {0.f, -60.f});
  EXPECT_EQ(b.h.at(3, 8), grey);
  EXPECT_EQ(b.gm.saveData->currentMoveCount, 1);
  ASSERT_TRUE(b.settle());
}

// The timeline in fixed steps of 0.02 s. A sequence starts its next child one
// step after the previous one ends, so each callback after a move or wait comes
// a step later than the nominal time.
TEST(SwapTimelineTest, LandAtPointFourTwoCascadeAfterPointOneMore) {
  MoveBoard b;
  b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 12, CapType::Red), colourCap(3, 14, CapType::Red)});
  Cap* red = b.h.at(3, 8);
  Cap* top = b.h.at(3, 14);
  const engine::Vector3 target = b.gm.glPositionByCapPosition({3, 10});
  b.dragFrom(3, 8, {0.f, 60.f});
  int landed = -1, flipFirst = -1, cascade = -1;
  for (int step = 1; step <= 40 && cascade < 0; ++step) {
    b.h.steps(1);
    if (landed < 0 && red->transform().localPosition() == target) landed = step;
    if (flipFirst < 0 && count(sounds(), "Audio/flip_first") > 0) flipFirst = step;
    if (cascade < 0 && top->state == GameCharacterState::CapFlip) cascade = step;
  }
  EXPECT_EQ(landed, 21);                        // 0.42 s
  EXPECT_EQ(flipFirst, 22);                     // the callback after the move
  EXPECT_GE(cascade, 26);                       // 0.52 s at the earliest
  EXPECT_LE(cascade, 29);                       // 0.52 s plus the steps the sequence hands on in
  EXPECT_EQ(count(sounds(), "Audio/flip"), 1);  // the first piece of the line turns over
}

TEST(SwapTimelineTest, ASwapBackEndsWithTouchOnAfterPointNineFour) {
  MoveBoard b;
  b.lay({colourCap(3, 8, CapType::Red), colourCap(3, 10, CapType::Green)});
  b.dragFrom(3, 8, {0.f, 60.f});
  int wrong = -1, back = -1;
  for (int step = 1; step <= 80 && back < 0; ++step) {
    b.h.steps(1);
    if (wrong < 0 && count(sounds(), "Audio/wrong") > 0) wrong = step;
    if (back < 0 && b.gm.touchEnable) back = step;
  }
  EXPECT_GE(wrong, 26);  // 0.52 s at the earliest
  EXPECT_LE(wrong, 29);
  EXPECT_EQ(back, wrong + 22);  // the second move and its callback: 0.94 s nominal
}
