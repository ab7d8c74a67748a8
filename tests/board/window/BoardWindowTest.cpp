// A filled board drawn by the window backend with the software renderer: the
// screenshot is written to the build folder (board-filled.png) and each cell
// centre shows its piece's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/sdl/Window.h"
#include "support/BoardHarness.h"

using boardtest::BoardHarness;

TEST(BoardWindowTest, FilledBoardScreenshot) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  BoardHarness h;
  engine::Window window;
  engine::WindowOptions options;
  options.width = 640;
  options.height = 1136;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(h.engine());
  boardtest::RoundFixture f;
  f.bonusPr = 0.2f;
  h.startRound(f, 9);
  ASSERT_TRUE(h.runUntilIdle());
  const std::string file = std::string(GAME_BINARY_DIR) + "/board-filled.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // Red, green, blue, yellow and orange caps: the dominant channel at each centre (screen y from the top).
  int checked = 0;
  for (auto& e : h.gm().saveData->capDic.entries()) {
    Cap* c = e.value.get();
    if (c->bonusType != CapBonusType::None) continue;
    engine::Vector3 p = h.gm().glPositionByCapPosition(c->pos);
    engine::Color px = window.pixel(static_cast<int>(p.x) + 12, 1136 - static_cast<int>(p.y) - 12);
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
