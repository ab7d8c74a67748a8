// The adventure lobby drawn by the window backend with the software renderer:
// the map around the player's round with its nodes, the counters and the
// start board slid in over it. Screenshots land in the build folder
// (rounds-map.png, rounds-start.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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
  gm_->isFirstLogining = false;  // a returning player: no guest notice pops in over the map
  openLobby();
  advance(0.5f);
  const std::string mapFile = std::string(GAME_BINARY_DIR) + "/rounds-map.png";
  ASSERT_TRUE(window.screenshot(mapFile));
  EXPECT_GT(std::filesystem::file_size(mapFile), 1000u);
  // A drag down the screen moves the map down (higher rounds come in) and it coasts after release.
  RoundList* m = map();
  const float before = m->panel(m->currentIndex)->transform().localPosition().y;
  engine::EventSystem::shared().drag({300.f, 500.f}, {300.f, 420.f}, 8);
  const float released = m->panel(m->currentIndex)->transform().localPosition().y;
  EXPECT_LT(released, before);
  advance(0.1f);
  EXPECT_LT(m->panel(m->currentIndex)->transform().localPosition().y, released) << "it coasts on";
  advance(2.f);
  const std::string dragFile = std::string(GAME_BINARY_DIR) + "/rounds-dragged.png";
  ASSERT_TRUE(window.screenshot(dragFile));
  // A tap on the current round's node, through the event system, opens its start board.
  RoundInfo* current = node(4);
  ASSERT_NE(current, nullptr);
  auto* rt = engine::RectTransform::of(current->object());
  ASSERT_NE(rt, nullptr);
  const engine::Vector2 at = rt->worldToScreenPoint(current->transform().position());
  engine::EventSystem::shared().click(at);
  advance(0.6f);
  ASSERT_NE(startBoard(), nullptr);
  const std::string startFile = std::string(GAME_BINARY_DIR) + "/rounds-start.png";
  ASSERT_TRUE(window.screenshot(startFile));
  window.close();
}

}  // namespace
}  // namespace roundstest
