// The puzzle chapter map drawn by the window backend over the puzzle lobby:
// the screenshot is written to the build folder (puzzle-map.png); the ship of
// the chapter in view stands in the middle over the sea and sky, the arrows
// on both sides; the next arrow brings the last chapter (puzzle-map-last.png) and
// its play button the chooser of that chapter (puzzle-chooser.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Device.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "single/puzzle/BoardSinglePuzzleBigRound.h"
#include "single/puzzle/BoardSinglePuzzleRoundGoal.h"
#include "single/puzzle/BtnPuzzle.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

TEST(PuzzleMapWindowTest, TheChapterMapScreenshot) {
  useDummyDrivers();
  SingleHarness h;
  AppScenes::registerAll();
  engine::Device::setScreenSize(960, 640);
  engine::Window window;
  engine::WindowOptions options;
  options.width = 960;
  options.height = 640;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(h.engine());
  GameManager* game = GameManager::current();
  game->playerData = std::make_shared<PlayerData>();
  game->playerData->puzzleRound = 7;
  game->playerData->puzzleStars = 17;
  h.engine().loadScene(static_cast<int>(NSSceneType::PuzzleCommunity));
  h.steps(3);
  engine::SceneObject* btn = engine::SceneObject::find("BtnPuzzle");
  ASSERT_NE(btn, nullptr);
  btn->getComponent<engine::Button>()->press();
  h.steps(30);
  engine::SceneObject* o = engine::SceneObject::find("BoardSinglePuzzleBigRound");
  ASSERT_NE(o, nullptr);
  auto* map = o->getComponent<BoardSinglePuzzleBigRound>();
  EXPECT_EQ(map->currentIndex, 1);
  EXPECT_EQ(map->puzzleStarsText_->text(), "17");
  const std::string file = std::string(GAME_BINARY_DIR) + "/puzzle-map.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // The ship's hull below the middle is brown, the sky beside it blue.
  const engine::Color hull = window.pixel(480, 640 - 420);
  EXPECT_GT(hull.r, hull.b);
  const engine::Color sky = window.pixel(200, 640 - 200);
  EXPECT_GT(sky.b, sky.r);
  // The next arrow brings the last chapter, whose page has no next arrow.
  map->nextButton_->press();
  h.steps(10);
  EXPECT_EQ(map->currentIndex, 2);
  ASSERT_TRUE(window.screenshot(std::string(GAME_BINARY_DIR) + "/puzzle-map-last.png"));
  // The chooser of the chapter in view over the map (puzzle-chooser.png).
  game->playerData->puzzleRound = 12;
  map->playButton_->press();
  h.steps(5);
  ASSERT_NE(engine::SceneObject::find("BoardSinglePuzzleBigRoundChoose"), nullptr);
  ASSERT_TRUE(window.screenshot(std::string(GAME_BINARY_DIR) + "/puzzle-chooser.png"));
  window.close();
  engine::SceneRegistry::shared().clear();
}

// The result board of a round passed with three stars over the settled board (puzzle-goal.png):
// the three stars and the light behind them.
TEST(PuzzleMapWindowTest, TheResultBoardWithThreeStarsScreenshot) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  f.round = 3;
  h.startRound(f, 9);
  ASSERT_TRUE(h.runUntilIdle());
  GameManager* game = GameManager::current();
  game->playerData = std::make_shared<PlayerData>();
  auto record = std::make_shared<RoundData>();
  record->round = 3;
  record->star = 3;
  game->playerData->puzzleRoundDatas.insert_or_assign(3, record);
  h.gm().openSingleBoard("BoardSinglePuzzleRoundGoal", "Succeed");
  h.steps(100);
  const std::string file = std::string(GAME_BINARY_DIR) + "/puzzle-goal.png";
  ASSERT_TRUE(window.screenshot(file));
  auto* goal = engine::SceneObject::find("BoardSinglePuzzleRoundGoal")->getComponent<BoardSinglePuzzleRoundGoal>();
  const engine::Vector3 star = goal->stars_[1]->transform().position();
  const engine::Color px = window.pixel(static_cast<int>(star.x), 1136 - static_cast<int>(star.y));
  EXPECT_GT(px.r, 0.8f);  // a yellow star
  EXPECT_LT(px.b, 0.5f);
  window.close();
}
