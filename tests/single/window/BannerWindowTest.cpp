// The goal banner drawn over a settled single-player board by the window
// backend: the screenshot is written to the build folder (single-goal.png);
// the banner covers the board's middle while the lower rows still show caps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

TEST(SingleBannerWindowTest, GoalBannerOverTheBoardScreenshot) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  f.round = 4;
  h.startRound(f, 9);
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(110);  // the start banner has closed
  SingleCap* low = h.at(3, 0);
  ASSERT_NE(low, nullptr);
  const engine::Vector3 lowAt = h.gm().glPositionByCapPosition(low->pos);
  ASSERT_TRUE(window.screenshot(std::string(GAME_BINARY_DIR) + "/single-goal-before.png"));
  const engine::Color before = window.pixel(320, 1136 - 568);
  h.gm().goNextRound();
  h.steps(40);  // the banner has popped in; the first three columns are leaving
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-goal.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  const engine::Color middle = window.pixel(320, 1136 - 568);
  EXPECT_NE(middle.r + middle.g + middle.b, before.r + before.g + before.b);
  const engine::Color px = window.pixel(static_cast<int>(lowAt.x) + 12, 1136 - static_cast<int>(lowAt.y) - 12);
  EXPECT_GT(px.r + px.g + px.b, 0.3f);  // a cap, not the dark background
  window.close();
}
