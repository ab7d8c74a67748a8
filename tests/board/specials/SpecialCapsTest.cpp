// The special caps on small boards: the shared tap, each kind's hit set with its
// direction set by the test, the timelines counted in fixed steps, the
// conversions of the alien and the paint, and the bomb colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "support/BoardFixtures.h"

using boardtest::colourCap;
using boardtest::MoveBoard;
using boardtest::PieceSpec;

namespace {
PieceSpec piece(int x, int y, CapType t, CapColor c) {
  PieceSpec p = colourCap(x, y, t);
  p.colour = c;
  return p;
}
PieceSpec kind(int x, int y, int number) { return colourCap(x, y, static_cast<CapType>(number)); }
int clips(const std::string& clip) {
  auto v = engine::AudioLog::clips();
  return static_cast<int>(std::count(v.begin(), v.end(), clip));
}
// Steps until `done` holds; the number of steps taken, or -1 at the bound.
int stepsUntil(MoveBoard& b, const std::function<bool()>& done, int bound = 400) {
  for (int i = 1; i <= bound; ++i) {
    b.h.steps(1);
    if (done()) return i;
  }
  return -1;
}
// Taps the special in a cell and steps until it has left its cell; the steps taken.
int tapUntilGone(MoveBoard& b, int x, int y) {
  Cap* special = b.h.at(x, y);
  special->selectClick();
  return stepsUntil(b, [&] { return b.h.at(x, y) != special; });
}
int typeAt(MoveBoard& b, int x, int y) { return static_cast<int>(b.h.at(x, y)->type); }
}  // namespace

TEST(SpecialTapTest, TheSharedTapUsesAStepAndTurnsTouchOff) {
  MoveBoard b;
  b.lay({kind(3, 8, 303)});
  CoreGameManager& gm = b.gm;
  const int steps = gm.saveData->currentSteps;
  const int moves = gm.saveData->currentMoveCount;
  gm.currentSelectCap = b.h.at(2, 9);
  b.h.at(3, 8)->selectClick();
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_TRUE(gm.useTools);
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
  EXPECT_EQ(gm.saveData->currentSteps, steps - 1);
  EXPECT_EQ(gm.saveData->currentMoveCount, moves + 1);
  EXPECT_EQ(gm.saveData->comboTimes, 1);
  EXPECT_EQ(clips("Audio/atomic"), 1);
  // A second tap while the board is busy does nothing.
  b.h.at(3, 8)->selectClick();
  EXPECT_EQ(gm.saveData->currentSteps, steps - 1);
  ASSERT_TRUE(b.settle());
}

TEST(SpecialTapTest, NoTapWithoutTouch) {
  MoveBoard b;
  b.lay({kind(3, 8, 305)});
  b.gm.touchEnable = false;
  const int steps = b.gm.saveData->currentSteps;
  b.h.at(3, 8)->selectClick();
  EXPECT_EQ(b.gm.saveData->currentSteps, steps);
  EXPECT_EQ(b.h.at(3, 8)->state, GameCharacterState::CapIdle);
}

TEST(GunTest, IntoEmptySpaceAtASpecialAndAtACountDownBlocker) {
  {  // facing off the board: only the gun leaves, after 1.0 s
    MoveBoard b;
    b.lay({kind(0, 1, 300)});
    dynamic_cast<Cap300*>(b.h.at(0, 1))->setDirection(static_cast<int>(CapDirection::SW));
    const int n = tapUntilGone(b, 0, 1);
    EXPECT_GE(n, 50);
    EXPECT_LE(n, 52);
    EXPECT_EQ(clips("Audio/shoot"), 1);
  }
  {  // facing a bomb: the bomb stays
    MoveBoard b;
    b.lay({kind(3, 8, 300), piece(3, 10, CapType::Bomb, CapColor::Blue)});
    Cap* bomb = b.h.at(3, 10);
    dynamic_cast<Cap300*>(b.h.at(3, 8))->setDirection(static_cast<int>(CapDirection::N));
    EXPECT_GT(tapUntilGone(b, 3, 8), 0);
    ASSERT_TRUE(b.settle());
    EXPECT_EQ(bomb->type, CapType::Bomb);
    EXPECT_EQ(b.h.at(bomb->pos.x, bomb->pos.y), bomb) << bomb->pos.ToPosKey();
  }
  {  // facing a count-down blocker at 2: left at 1, lightning shown
    MoveBoard b;
    b.lay({kind(3, 8, 300), kind(4, 9, 205)});
    auto* blocker = dynamic_cast<Cap205*>(b.h.at(4, 9));
    blocker->count = 2;
    auto* gun = dynamic_cast<Cap300*>(b.h.at(3, 8));
    gun->setDirection(static_cast<int>(CapDirection::NE));
    gun->selectClick();
    EXPECT_EQ(blocker->count, 1);
    EXPECT_TRUE(gun->lighteningImg_->object().activeSelf());
    EXPECT_NE(blocker->state, GameCharacterState::CapFlip);
    EXPECT_GT(stepsUntil(b, [&] { return b.h.at(3, 8) != gun; }), 0);
    EXPECT_EQ(b.h.at(4, 9), blocker);
    EXPECT_EQ(blocker->count, 1);
    ASSERT_TRUE(b.settle());
  }
  {  // facing a plain cap: it leaves with the gun
    MoveBoard b;
    b.lay({kind(3, 8, 300)});
    Cap* target = b.h.at(3, 10);
    dynamic_cast<Cap300*>(b.h.at(3, 8))->setDirection(static_cast<int>(CapDirection::N));
    b.h.at(3, 8)->selectClick();
    EXPECT_EQ(target->state, GameCharacterState::CapFlip);
    ASSERT_TRUE(b.settle());
    EXPECT_EQ(b.gm.saveData->currentRemovedCount, 2);
  }
}

TEST(GunTest, TheGunTurnsEveryHalfSecond) {
  MoveBoard b;
  b.lay({kind(3, 8, 300)});
  auto* gun = dynamic_cast<Cap300*>(b.h.at(3, 8));
  gun->setDirection(2);
  // Four turns in 2 s of fixed steps, whatever the phase.
  b.h.steps(100);
  EXPECT_EQ(gun->capDir, 0);
  gun->selectClick();
  b.h.steps(30);
  EXPECT_EQ(gun->capDir, 0);  // the tap stops the turning
}

TEST(RocketTest, AtTheEdgeFacingOutwardsAndAlongALineWithASpecial) {
  {
    MoveBoard b;
    b.lay({kind(0, 1, 302)});
    dynamic_cast<Cap302*>(b.h.at(0, 1))->setDirection(static_cast<int>(CapDirection::S));
    const int n = tapUntilGone(b, 0, 1);
    // The first advance after 0.8/7 s finds the edge; 0.5 s later it leaves.
    EXPECT_GE(n, 30);
    EXPECT_LE(n, 33);
    EXPECT_EQ(clips("Audio/rocket"), 1);
  }
  {
    MoveBoard b;
    b.lay({kind(3, 2, 302), kind(3, 8, 303), kind(3, 10, 200), kind(3, 12, 205)});
    Cap* atomic = b.h.at(3, 8);
    auto* countDown = dynamic_cast<Cap205*>(b.h.at(3, 12));
    dynamic_cast<Cap302*>(b.h.at(3, 2))->setDirection(static_cast<int>(CapDirection::N));
    int removed = 0;
    b.gm.batchListener = [&removed](const std::vector<Cap*>& caps) {
      if (removed == 0) removed = static_cast<int>(caps.size());
    };
    b.h.at(3, 2)->selectClick();
    ASSERT_TRUE(b.settle());
    // (3,4), (3,6), the black cap at (3,10), (3,14) and the rocket; the atomic cap stays and
    // the count-down blocker loses one count.
    EXPECT_EQ(removed, 5);
    EXPECT_EQ(countDown->count, 2);
    EXPECT_EQ(atomic->type, CapType::Atomic);
    EXPECT_TRUE(b.gm.capAt({atomic->pos.x, atomic->pos.y}) == atomic);
  }
}

TEST(AlienTest, ConvertsABlackCapAndLowersATarget) {
  MoveBoard b;
  b.lay({kind(3, 8, 301), kind(4, 9, 200), kind(2, 7, 206)});
  CoreGameManager& gm = b.gm;
  gm.saveData->currentTargetDic[200] = 2;
  ASSERT_EQ(*gm.saveData->currentSpecifiedCapsDic.find(CapType::Black2Lock), 1);
  const int n = tapUntilGone(b, 3, 8);
  // Converted at once, the alien leaves 1.55 s after the tap.
  EXPECT_GE(n, 77);
  EXPECT_LE(n, 79);
  EXPECT_EQ(*gm.saveData->currentTargetDic.find(200), 1);
  // The converted blocker stops counting on the board.
  EXPECT_EQ(*gm.saveData->currentSpecifiedCapsDic.find(CapType::Black2Lock), 0);
  ASSERT_TRUE(b.settle());
  for (auto& e : gm.saveData->capDic.entries()) {
    EXPECT_NE(e.value->type, CapType::Black) << e.key;
    EXPECT_NE(e.value->type, CapType::Black2Lock) << e.key;
  }
  EXPECT_EQ(clips("Audio/alien"), 1);
}

TEST(AlienTest, SurroundedBySpecialsItConvertsNothing) {
  MoveBoard b;
  b.lay({kind(3, 8, 301), kind(3, 10, 303), kind(3, 6, 303), kind(2, 7, 303), kind(2, 9, 303), kind(4, 7, 303),
         kind(4, 9, 303)});
  std::vector<Cap*> around;
  for (int d = 0; d < 6; ++d) around.push_back(b.gm.capByCap(b.h.at(3, 8), static_cast<CapDirection>(d)));
  const int n = tapUntilGone(b, 3, 8);
  EXPECT_GE(n, 77);
  EXPECT_LE(n, 79);
  for (Cap* c : around) EXPECT_EQ(c->type, CapType::Atomic);
}

TEST(PaintTest, RecoloursABombAndTurnsACountDownBlockerPlain) {
  MoveBoard b;
  b.lay({piece(3, 8, CapType::Paint, CapColor::Green), piece(4, 9, CapType::Bomb, CapColor::Blue), kind(2, 7, 208)});
  CoreGameManager& gm = b.gm;
  Cap* bomb = b.h.at(4, 9);
  auto* blocker = dynamic_cast<Cap205*>(b.h.at(2, 7));
  b.h.at(3, 8)->selectClick();
  EXPECT_FALSE(gm.useTools);
  EXPECT_EQ(bomb->surfaceColor, CapColor::Green);
  EXPECT_EQ(typeAt(b, 2, 7), 101);
  EXPECT_EQ(blocker->count, 3);
  EXPECT_EQ(*gm.saveData->currentSpecifiedCapsDic.find(CapType::Black2LockLayer3), 0);
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(clips("Audio/paint"), 1);
}

TEST(PaintTest, LeavesUseToolsSetWhenNoLineFollows) {
  MoveBoard b;
  b.lay({piece(0, 1, CapType::Paint, CapColor::Green)});
  int batches = 0;
  b.gm.batchListener = [&batches](const std::vector<Cap*>&) { ++batches; };
  const int n = tapUntilGone(b, 0, 1);
  EXPECT_GE(n, 62);  // 0.75 s and 0.5 s
  EXPECT_LE(n, 64);
  ASSERT_TRUE(b.settle());
  if (batches == 1) {
    EXPECT_TRUE(b.gm.useTools);
  }
}

TEST(BombTest, HandBackTimesAndColours) {
  {  // an absent colour: only the bomb, handed back at 0.8 s
    MoveBoard b;
    b.lay({piece(3, 8, CapType::Bomb, CapColor::Green)});
    const int n = tapUntilGone(b, 3, 8);
    EXPECT_GE(n, 40);
    EXPECT_LE(n, 42);
  }
  {  // with hits: 1.0 s, every cap of the colour
    MoveBoard b;
    b.lay({piece(3, 8, CapType::Bomb, CapColor::Red), colourCap(0, 1, CapType::Red), colourCap(7, 14, CapType::Red)});
    int removed = 0;
    b.gm.batchListener = [&removed](const std::vector<Cap*>& caps) {
      if (removed == 0) removed = static_cast<int>(caps.size());
    };
    const int n = tapUntilGone(b, 3, 8);
    EXPECT_GE(n, 50);
    EXPECT_LE(n, 52);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(clips("Audio/bomb"), 1);
  }
  {  // a black bomb takes the black caps and the hackers
    MoveBoard b;
    b.lay({piece(3, 8, CapType::Bomb, CapColor::Black), kind(0, 1, 200), kind(6, 13, 202), kind(5, 4, 205)});
    int removed = 0;
    b.gm.batchListener = [&removed](const std::vector<Cap*>& caps) {
      if (removed == 0) removed = static_cast<int>(caps.size());
    };
    b.h.at(3, 8)->selectClick();
    ASSERT_TRUE(b.settle());
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(typeAt(b, 5, 4), 205);
  }
}

// Every colour's body is a whole frame of the sheet, and the black bomb wears the black one.
TEST(BombTest, ABodyPerColourCutOnTheSheetsFrames) {
  MoveBoard b;
  b.lay({piece(3, 8, CapType::Bomb, CapColor::Red)});
  auto* bomb = dynamic_cast<Cap305*>(b.h.at(3, 8));
  ASSERT_NE(bomb, nullptr);
  ASSERT_EQ(bomb->bombSprites.size(), 20u);
  for (size_t i = 0; i < bomb->bombSprites.size(); ++i) {
    const engine::Sprite& body = *bomb->bombSprites[i];
    EXPECT_FLOAT_EQ(body.rect.width, body.rect.height) << i;
    EXPECT_FLOAT_EQ(body.rect.x, body.rect.width * static_cast<float>(i)) << i;
  }
  const std::pair<CapColor, size_t> colours[] = {
      {CapColor::Red, 0}, {CapColor::Purple, 6}, {CapColor::BlackishGreen, 18}, {CapColor::Black, 19}};
  for (const auto& [colour, index] : colours) {
    bomb->repaintSurface(colour);
    EXPECT_EQ(bomb->bombImg_->sprite(), bomb->bombSprites[index]) << static_cast<int>(colour);
  }
}

TEST(OpenerTest, WithNoCapOfItsColourItStillCountsDownEveryBlocker) {
  MoveBoard b;
  b.lay({piece(3, 8, CapType::Opener, CapColor::Green), kind(0, 1, 205), kind(6, 13, 206)});
  dynamic_cast<Cap205*>(b.h.at(0, 1))->count = 1;
  auto* other = dynamic_cast<Cap205*>(b.h.at(6, 13));
  int removed = 0;
  b.gm.batchListener = [&removed](const std::vector<Cap*>& caps) {
    if (removed == 0) removed = static_cast<int>(caps.size());
  };
  const int n = tapUntilGone(b, 3, 8);
  EXPECT_GE(n, 40);  // counting down alone does not lengthen the first wait
  EXPECT_LE(n, 42);
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(other->count, 2);
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(clips("Audio/flip") >= 1, true);
}

TEST(BombColourTest, MaxCountBombColourTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<CapType, int>> counts;
    uint64_t seed;
    std::vector<CapColor> allowed;
  };
  const std::vector<Case> cases = {
      {"empty gives Red", {}, 1, {CapColor::Red}},
      {"a single kind: the second is Red", {{CapType::Blue, 9}}, 3, {CapColor::Blue, CapColor::Red}},
      {"ties keep the first inserted",
       {{CapType::Yellow, 4}, {CapType::Blue, 4}, {CapType::Orange, 4}},
       5,
       {CapColor::Yellow, CapColor::Blue}},
  };
  for (const Case& c : cases) {
    MoveBoard m;
    CoreGameManager& gm = m.gm;
    gm.bombCountDic.clear();
    for (auto& [k, n] : c.counts) gm.bombCountDic[k] = n;
    BoardRandom::seed(c.seed);
    const CapColor got = gm.getMaxCountBombColor();
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << c.name;
  }
  // Ties: the first inserted kind is the first, the next one the second.
  MoveBoard b;
  b.gm.bombCountDic.clear();
  b.gm.bombCountDic[CapType::Yellow] = 4;
  b.gm.bombCountDic[CapType::Blue] = 4;
  EXPECT_EQ(b.gm.getMaxCountType(), CapType::Yellow);
  // A blocker kind counted most gives Black on a draw above 50, over many seeds about half the time.
  int black = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    b.gm.bombCountDic.clear();
    b.gm.bombCountDic[CapType::Black] = 30;
    b.gm.bombCountDic[CapType::Blue] = 10;
    BoardRandom::seed(seed);
    if (b.gm.getMaxCountBombColor() == CapColor::Black) ++black;
  }
  // Black on the first draw half the time, and as the first kind on half of the rest.
  EXPECT_GT(black, 260);
  EXPECT_LT(black, 340);
}

TEST(BombColourTest, TheCascadeBombDrawsAgainOnTheLastIndex) {
  MoveBoard b;
  std::vector<int> indices;
  for (int i = 0; i < 200; ++i) {
    b.gm.getBombColor();
    indices.push_back(b.gm.lastBombIndex);
  }
  int repeats = 0;
  for (size_t i = 1; i < indices.size(); ++i) repeats += indices[i] == indices[i - 1];
  // One in five twice over: about 1 in 25 repeats, far fewer than 1 in 5.
  EXPECT_LT(repeats, 20);
}
