// The HUD over an arcade round drawn by the window backend with the software
// renderer, at 10 s left: the screenshot is written to the build folder
// (single-hud.png); the countdown is drawn red and the goal bar partly filled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "engine/ui/Text.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

namespace {
// Pixels of a screen rectangle (from the top left) that pass `test`.
template <class Test>
int countPixels(engine::Window& w, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(w.pixel(x, y))) ++n;
  return n;
}
}  // namespace

TEST(SingleHudWindowTest, TheCountdownTurnsRedAtTenSeconds) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  f.kind = SingleRoundType::Arcade;
  f.round = 4;
  f.reachParameter1 = "40";
  f.reachParameter2 = "10";
  h.startRound(f, 11);
  ASSERT_TRUE(h.runUntilIdle());
  SingleGameManager& gm = h.gm();
  ASSERT_TRUE(h.engine().runUntil([&] { return gm.singleTimeText->isCounting(); }, 400, kStep));
  gm.saveData->score = 4321.f;
  gm.saveData->currentRemovedCount = 24;
  gm.saveData->currentMoveCount = 7;
  gm.refreshProgressBar();
  h.steps(70);  // the score has counted up and the bar has filled
  gm.saveData->timeCount = 11;
  engine::Text& clock = *gm.singleTimeText->timeText_;
  ASSERT_TRUE(h.engine().runUntil([&] { return clock.text() == "00:10"; }, 100, kStep));
  h.steps(20);  // the warning's pulse waits 0.8 s: the label is red at scale 1
  ASSERT_EQ(clock.text(), "00:10");

  const std::string file = std::string(GAME_BINARY_DIR) + "/single-hud.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // The countdown at (530, 1050) of the canvas: red glyphs, no white ones.
  const int red =
      countPixels(window, 440, 66, 620, 106, [](engine::Color c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; });
  const int white =
      countPixels(window, 440, 66, 620, 106, [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  EXPECT_GT(red, 40);
  EXPECT_EQ(white, 0);
  // The score label at (110, 1050) is drawn white.
  EXPECT_GT(
      countPixels(window, 20, 66, 200, 106, [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }),
      40);
  EXPECT_FLOAT_EQ(gm.progressBar->shownFill(), 0.6f);
  window.close();
}
