// A filled single-player board drawn by the window backend with the software
// renderer: the screenshot is written to the build folder (single-filled.png)
// and each cell centre shows its cap's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

TEST(SingleWindowTest, FilledBoardScreenshot) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  f.bonusPr = 0.2f;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {104, 1.f}, {200, 0.2f}, {305, 0.1f}};
  h.startRound(f, 9);
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(110);  // the start banner over the board has closed
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-filled.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  int checked = 0;
  for (auto& e : h.gm().saveData->capDic.entries()) {
    SingleCap* c = e.value.get();
    if (c->bonusType != CapBonusType::None) continue;
    const engine::Vector3 p = h.gm().glPositionByCapPosition(c->pos);
    const engine::Color px = window.pixel(static_cast<int>(p.x) + 12, 1136 - static_cast<int>(p.y) - 12);
    switch (c->type) {
      case CapType::Red: EXPECT_GT(px.r, px.g + 0.3f) << e.key; break;
      case CapType::Green: EXPECT_GT(px.g, px.r + 0.2f) << e.key; break;
      case CapType::Blue: EXPECT_GT(px.b, px.r + 0.3f) << e.key; break;
      default: break;
    }
    ++checked;
  }
  EXPECT_GT(checked, 30);
  window.close();
}
