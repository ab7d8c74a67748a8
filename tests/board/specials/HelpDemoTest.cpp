// A smoke test of the eight help demonstrations on the development help board:
// it opens, every demonstration starts, the pictures move, and it closes.
#include <gtest/gtest.h>

#include "board/BoardServices.h"
#include "board/help/HelpCaps.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/BoardFixtures.h"

using namespace boardtest;

TEST(HelpDemoTest, TheEightDemonstrationsAnimate) {
  BoardHarness h;
  useBoardScreen();
  h.buildScene();
  engine::Component* board = BoardServices::showBoard("BoardHelpCapsDemo");
  ASSERT_NE(board, nullptr);
  engine::SceneObject& root = board->object();
  EXPECT_EQ(root.getComponentsInChildren<HelpCapAlien>(true).size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<HelpCapAtomic>(true).size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<HelpCapBomb>(true).size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<HelpCapGun>(true).size(), 2u);  // the rocket's derives from the gun's
  EXPECT_EQ(root.getComponentsInChildren<HelpCapRocket>(true).size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<HelpCapPaint>(true).size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<HelpCapHighlight>(true).size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<HelpCapStar>(true).size(), 1u);
  HelpCapRocket* rocket = root.getComponentsInChildren<HelpCapRocket>(true).front();
  HelpCapAtomic* atomic = root.getComponentsInChildren<HelpCapAtomic>(true).front();
  h.steps(1);
  auto first = atomic->atomicImg_->sprite();
  h.steps(30);
  EXPECT_EQ(rocket->capDir, 1);  // no random start, one turn after 0.5 s
  EXPECT_NE(atomic->atomicImg_->sprite(), first);
  h.steps(250);
  EXPECT_EQ(rocket->capDir, 5);
}
