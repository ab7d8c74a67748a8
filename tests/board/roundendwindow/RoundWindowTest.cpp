// A round played to its win in the window: screenshots of the HUD after the
// fill, of the floating scores of a move, of the score counting up with the
// steps left at the win, and of the caps sliding off (board-round-*.png in the
// build folder). Without a display the dummy video driver and the software
// renderer are used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/FloatScore.h"
#include "board/hud/ScoreText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Text.h"
#include "support/BoardFixtures.h"

namespace {
int labelCount(CoreGameManager& gm) {
  int n = 0;
  for (engine::Transform* t : gm.willRemovedLayer()->transform().children())
    if (t->object().getComponent<FloatScore>()) ++n;
  return n;
}
}  // namespace

TEST(RoundWindowTest, ARoundPlayedToItsWin) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  boardtest::BoardHarness h;
  engine::Window window;
  engine::WindowOptions options;
  options.width = 640;
  options.height = 1136;
  options.sound = false;
  options.softwareRenderer = true;
  options.resizable = false;
  ASSERT_TRUE(window.open(options));
  window.attach(h.engine());
  boardtest::RoundFixture f;
  f.bonusPr = 0.2f;
  f.reachParameter1 = "45";
  h.startRound(f, 21);
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  ASSERT_TRUE(h.runUntilIdle());
  CoreGameManager& gm = h.gm();
  const std::string dir = std::string(GAME_BINARY_DIR) + "/";
  auto shot = [&](const char* name) {
    const std::string file = dir + "board-round-" + name + ".png";
    EXPECT_TRUE(window.screenshot(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  };
  h.steps(2);
  shot("1-hud");

  BoardBot bot(h.engine(), 21);
  bool labelsShot = false;
  for (int move = 0; move < 40 && !gm.roundWon; ++move) {
    auto swaps = bot.legalSwaps();
    ASSERT_FALSE(swaps.empty());
    bot.drag(swaps.front());
    for (int i = 0; i < 2000 && !(gm.touchEnable && gm.saveData->comboTimes == 0) && !gm.roundWon; ++i) {
      h.steps(1);
      if (!labelsShot && labelCount(gm) > 0) {
        h.steps(15);
        shot("2-labels");
        labelsShot = true;
      }
    }
  }
  ASSERT_TRUE(gm.roundWon) << "the round was not won";
  EXPECT_TRUE(labelsShot);
  h.steps(4);
  shot("3-win-bonus");
  const auto& boards = GameManager::current()->boardRequests();
  ASSERT_TRUE(h.engine().runUntil(
      [&] {
        for (auto& b : boards)
          if (b.typeName == "BoardRoundGoal") return true;
        return false;
      },
      2000, boardtest::kStep));
  h.steps(35);
  shot("4-sweep");
  EXPECT_EQ(gm.saveData->currentSteps, 0);
  h.steps(60);
  auto* score = engine::SceneObject::find("ScoreText")->getComponent<ScoreText>();
  EXPECT_EQ(score->shown(), static_cast<int>(gm.saveData->score));
  window.close();
}
