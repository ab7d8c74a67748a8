// The single board's input: the six drag sectors, the tap's decision, the black
// cap's refusal and the drag that begins on a black cap or a special.
#include <gtest/gtest.h>

#include "board/CapsController.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "single/bot/SingleBot.h"
#include "single/SingleCap.h"
#include "single/SingleCapsController.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
int count(const std::string& clip) {
  int n = 0;
  for (auto& c : engine::AudioLog::clips()) n += c == clip;
  return n;
}
}  // namespace

TEST(SingleInputTest, DragSectorsInTheirOrderWithBoundsToTheFirstRow) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  SingleCapsController& input = *gm.capsController;
  struct Case {
    float dx, dy;
    CapDirection d;
  };
  // The bounds go to the first matching row: 30 is N, 90 is NE, -90 is SW, 150 is SE.
  EXPECT_EQ(CapsController::directionOfAngle(30.f), CapDirection::N);
  EXPECT_EQ(CapsController::directionOfAngle(90.f), CapDirection::NE);
  EXPECT_EQ(CapsController::directionOfAngle(-90.f), CapDirection::SW);
  EXPECT_EQ(CapsController::directionOfAngle(150.f), CapDirection::SE);
  EXPECT_EQ(CapsController::directionOfAngle(-150.f), CapDirection::S);
  for (const Case& c : {Case{0, 0, CapDirection::N}, Case{1, 0, CapDirection::NE}, Case{1, 1, CapDirection::NE},
                        Case{1, -1, CapDirection::SE}, Case{0, -1, CapDirection::S}, Case{-1, -1, CapDirection::SW},
                        Case{-1, 0, CapDirection::SW}, Case{-1, 1, CapDirection::NW}}) {
    input.dragStartPosition = {100, 100};
    input.dragEndPosition = {100 + c.dx, 100 + c.dy};
    EXPECT_EQ(input.getCapDirection(), c.d) << c.dx << "," << c.dy;
  }
}

TEST(SingleInputTest, TheTapSelectsDeselectsMovesTheSelectionOrSwaps) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.lay({});
  SingleCap* a = h.at(2, 5);
  a->selectClick();
  EXPECT_EQ(gm.currentSelectCap.get(), a);
  a->selectClick();
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
  a->selectClick();
  h.at(5, 6)->selectClick();  // two cells away: the selection moves
  EXPECT_EQ(gm.currentSelectCap.get(), h.at(5, 6));
  h.at(5, 8)->selectClick();  // a neighbour: the swap starts
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_EQ(count("Audio/swap"), 1);
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
}

TEST(SingleInputTest, ABlackCapRefusesAndADisabledCapLogsOnly) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.lay({{2, 5, CapType::Black}});
  h.at(4, 5)->selectClick();
  h.at(2, 5)->selectClick();
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
  EXPECT_EQ(count("Audio/wrong"), 1);
  h.at(4, 5)->closeClick();
  h.at(4, 5)->selectClick();
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
  gm.touchEnable = false;
  h.at(2, 5)->selectClick();
  EXPECT_EQ(count("Audio/wrong"), 1);
}

TEST(SingleInputTest, DragsThatBeginOnABlackCapOrEndTowardNothing) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.lay({{2, 5, CapType::Black}, {4, 13, CapType::Red}});
  SingleCapsController& input = *gm.capsController;
  SingleBot bot(h.engine(), 1);
  auto screen = [&bot](int x, int y) { return bot.screenOf({x, y}); };
  input.dragBegins(screen(2, 5));
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
  EXPECT_EQ(count("Audio/wrong"), 1);
  // From the top row upward: no neighbour, the selection goes with "Audio/wrong".
  input.dragBegins(screen(4, 13));
  EXPECT_EQ(gm.currentSelectCap.get(), h.at(4, 13));
  input.dragEnds(screen(4, 13) + (screen(4, 13) - screen(4, 11)));
  EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
  EXPECT_EQ(count("Audio/wrong"), 2);
  EXPECT_TRUE(gm.touchEnable);
  // A drag toward a black neighbour is refused too.
  input.dragBegins(screen(2, 3));
  input.dragEnds(screen(2, 3) + (screen(2, 5) - screen(2, 3)));
  EXPECT_EQ(count("Audio/wrong"), 3);
  EXPECT_TRUE(gm.touchEnable);
}
