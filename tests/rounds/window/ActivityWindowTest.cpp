// The activity boards drawn by the window backend with the software renderer,
// against a scripted server: the arcade lobby board and its start board, the
// arcade score board, the memory map with rounds collected, one claiming and
// the new one pulsing, the memory start board and the memory result board.
// Screenshots land in the build folder (rounds-arcade-*.png, rounds-memory-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "rounds/activity/BoardActivityArcadeRound.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/activity/BoardActivityArcadeRoundStart.h"
#include "rounds/activity/BoardActivityMemoryRound.h"
#include "rounds/activity/BoardActivityMemoryRoundStart.h"
#include "rounds/activity/BoardActivityRoundOver.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

class ActivityWindowTest : public RoundsTest {
 protected:
  bool shot(engine::Window& window, const char* name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/" + name;
    return window.screenshot(file) && std::filesystem::file_size(file) > 1000u;
  }
};

TEST_F(ActivityWindowTest, TheArcadeAndMemoryBoardsAreDrawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  scriptServer([this](const std::string& route, const json&) {
    if (route == "game.activityHandler.loadActivityMemoryRoundStates")
      return apptest::Outcome{
          sealed({{"activityMemoryDatas", {{"round", 20003}, {"score", 90}, {"states", {2, 2, 1}}}}})};
    return apptest::Outcome{sealed(json::object())};
  });
  auto p = player(3, 20, 2);
  p->money = 500;
  p->activityArcadeTimes = 3;
  p->activityMemoryTimes = 7;
  gm_->isFirstLogining = false;
  openLobby();
  advance(0.5f);

  auto* arcade = gm_->canvas()->show<BoardActivityArcadeRound>();
  ASSERT_NE(arcade, nullptr);
  advance(0.5f);
  EXPECT_TRUE(shot(window, "rounds-arcade-lobby.png"));
  arcade->playClick();
  advance(0.6f);
  ASSERT_NE(board<BoardActivityArcadeRoundStart>(), nullptr);
  EXPECT_TRUE(shot(window, "rounds-arcade-start.png"));
  board<BoardActivityArcadeRoundStart>()->closeClick();
  advance(0.5f);
  arcade->closeClick();
  advance(0.2f);

  gm_->saveLocalData(BoardActivityArcadeRoundScore::BestKey, "");
  ASSERT_NE(gm_->canvas()->showScale<BoardActivityArcadeRoundScore>(), nullptr);
  advance(0.6f);
  EXPECT_TRUE(shot(window, "rounds-arcade-score.png"));
  engine::SceneObject::destroyImmediate(&board<BoardActivityArcadeRoundScore>()->object());

  auto* map = gm_->canvas()->show<BoardActivityMemoryRound>();
  ASSERT_NE(map, nullptr);
  advance(0.3f);
  EXPECT_TRUE(shot(window, "rounds-memory-map.png"));
  advance(1.f);
  EXPECT_TRUE(shot(window, "rounds-memory-claimed.png"));
  map->roundItems[3]->enterGameClick();
  advance(0.6f);
  ASSERT_NE(board<BoardActivityMemoryRoundStart>(), nullptr);
  EXPECT_TRUE(shot(window, "rounds-memory-start.png"));
  board<BoardActivityMemoryRoundStart>()->closeClick();
  advance(0.5f);

  auto* over = gm_->canvas()->showScale<BoardActivityRoundOver>();
  ASSERT_NE(over, nullptr);
  over->Failed();
  advance(0.6f);
  EXPECT_TRUE(shot(window, "rounds-memory-over.png"));
}

}  // namespace
}  // namespace roundstest
