// The adventure lobby drawn by the window backend with the software renderer:
// the map around the player's round with its nodes, the counters and the
// start board slid in over it. Screenshots land in the build folder
// (rounds-map.png, rounds-start.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

class MapWindowTest : public RoundsTest {};

TEST_F(MapWindowTest, TheMapAndTheStartBoardAreDrawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  player(3, 20);
  openLobby();
  advance(0.5f);
  const std::string mapFile = std::string(GAME_BINARY_DIR) + "/rounds-map.png";
  ASSERT_TRUE(window.screenshot(mapFile));
  EXPECT_GT(std::filesystem::file_size(mapFile), 1000u);
  RoundInfo* current = node(4);
  ASSERT_NE(current, nullptr);
  current->enterGameClick();
  advance(0.6f);
  ASSERT_NE(startBoard(), nullptr);
  const std::string startFile = std::string(GAME_BINARY_DIR) + "/rounds-start.png";
  ASSERT_TRUE(window.screenshot(startFile));
  window.close();
}

}  // namespace
}  // namespace roundstest
