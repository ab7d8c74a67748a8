// A person's walk through the game in a 960 x 640 window against the local
// server, one screenshot a scene: the update and logon scenes, the adventure
// lobby with its map, a round's start board, the round, its pause board and
// its result, the single-player lobby, its difficulty board and a classic
// round with its pause board, the puzzle lobby and its chapter map, the arcade
// and memory activities' lobbies, the item shop with its offers and the
// achievements list scrolled to its end. The pictures land in build/screens
// (or $GAME_SCREENS_DIR). With a display (scripts/screens.sh runs it under
// Xvfb) the window is a real one; without, SDL's dummy driver draws the same
// with the software renderer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameManager.h"
#include "app/net/NSPomeloManager.h"
#include "board/CoreGameManager.h"
#include "board/hud/HudButtons.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "lobby/achievements/BoardAchievement.h"
#include "lobby/achievements/BtnAchieve.h"
#include "lobby/shop/ItemShops.h"
#include "rounds/activity/BtnActivity.h"
#include "rounds/help/BoardHelp.h"
#include "rounds/help/BoardHelpOverlays.h"
#include "rounds/map/RoundInfo.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/pause/BoardRoundPause.h"
#include "rounds/start/BoardRoundNewOrOld.h"
#include "single/community/SingleLobbyBoards.h"
#include "single/community/SingleLobbyButtons.h"
#include "single/pause/BoardSingleRoundPause.h"
#include "single/pause/BtnSingleReturn.h"
#include "single/puzzle/BtnPuzzle.h"
#include "single/SingleGameManager.h"
#include "support/RoundLoop.h"
#include "support/RoundsTestSupport.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/support/ListScrolling.h"
#include "tests/support/ServerFrames.h"

namespace fs = std::filesystem;

namespace {

class SceneScreensWindowTest : public roundstest::RoundsTest {
 protected:
  static void SetUpTestSuite() { server_ = nettest::SuiteDevServer::start("scene-screens", dir_); }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  void tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    // A person taps once the screen takes taps: no request under way, no busy board up.
    ASSERT_TRUE(testsupport::untilQuiet(*engine_, 0.02f));
    auto* rt = engine::RectTransform::of(button->object());
    ASSERT_NE(rt, nullptr);
    engine::EventSystem::shared().click(rt->worldToScreenPoint(button->transform().position()));
    frame();
  }
  void shot(engine::Window& window, const std::string& name) {
    const char* folder = std::getenv("GAME_SCREENS_DIR");
    const fs::path dir = folder && *folder ? fs::path(folder) : fs::path(GAME_BINARY_DIR) / "screens";
    fs::create_directories(dir);
    const std::string file = (dir / (name + ".png")).string();
    ASSERT_TRUE(window.screenshot(file));
    EXPECT_GT(fs::file_size(file), 1000u) << file;
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
};

TEST_F(SceneScreensWindowTest, EverySceneIsDrawnInTheWindowOnce) {
  if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  options.resizable = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  ASSERT_EQ(window.width(), 960);
  ASSERT_EQ(window.height(), 640);
  roundloop::RoundLoop loop(*engine_, gm_);

  gm_->LoadSceneLevel(NSSceneType::UpgradeApp);
  loop.advance(0.3f);
  shot(window, "01-update");
  gm_->LoadSceneLevel(NSSceneType::Logon);
  loop.advance(0.5f);
  shot(window, "02-logon");

  ASSERT_TRUE(loop.login(server_->gate, "scene-screens-device"));
  gm_->isFirstLogining = false;
  gm_->LoadSceneLevel(NSSceneType::Community);
  loop.advance(1.f);
  shot(window, "03-adventure-lobby-map");

  RoundInfo* node = nullptr;
  ASSERT_TRUE(loop.until([&] { return (node = loop.node(1)) != nullptr; }, 2.f));
  node->enterGameClick();
  BoardRoundNewOrOld* start = nullptr;
  ASSERT_TRUE(loop.until([&] { return (start = loop.find<BoardRoundNewOrOld>()) != nullptr; }, 2.f));
  loop.advance(0.5f);
  shot(window, "04-round-start");

  start->newGameClick();
  ASSERT_TRUE(loop.untilReply([&] {
    CoreGameManager* game = CoreGameManager::existing();
    return gm_->CurrentSceneLevel() == NSSceneType::CoreGame && game && game->onAddCapsEndExed;
  }));
  loop.advance(1.2f);
  shot(window, "05-round-help");
  // The round's help board, tapped away as a person does.
  for (int taps = 0; taps < 6; ++taps) {
    engine::Button* button = nullptr;
    if (auto* h = loop.find<BoardHelp2>()) button = h->blackButton1_.get();
    if (auto* h = loop.find<BoardHelp1>()) button = h->blackButton1_.get();
    if (auto* h = loop.find<BoardHelp>()) button = h->nextButton_.get();
    if (!button) break;
    loop.advance(1.1f);
    button->press();
    loop.frame();
  }
  ASSERT_TRUE(loop.until([] { return CoreGameManager::existing()->touchEnable; }, 5.f));
  loop.advance(0.5f);
  shot(window, "06-round");

  auto* back = loop.find<BtnReturn>();
  ASSERT_NE(back, nullptr);
  tap(back->closeBtn.get());
  auto* pause = loop.find<BoardRoundPause>();
  ASSERT_NE(pause, nullptr);
  loop.advance(0.4f);
  shot(window, "07-pause");
  tap(pause->resumeButton_.get());
  loop.advance(0.4f);

  BoardBot bot(*engine_, 11);
  ASSERT_TRUE(loop.playUntilEnd(bot)) << bot.error();
  BoardRoundOver* over = nullptr;
  ASSERT_TRUE(loop.untilReply([&] {
    over = loop.find<BoardRoundOver>();
    return over && !over->isExeCheck && over->closeButton_->object().activeSelf();
  }));
  loop.advance(1.5f);
  shot(window, "08-result");

  gm_->LoadSceneLevel(NSSceneType::SingleCommunity);
  loop.advance(0.5f);
  shot(window, "09-single-lobby");
  tap(loop.find<BtnClassic>()->button.get());
  auto* difficulty = loop.find<BoardSingleModelDifficulty>();
  ASSERT_NE(difficulty, nullptr);
  loop.advance(0.6f);
  shot(window, "10-single-difficulty");
  tap(difficulty->easyButton_.get());
  ASSERT_TRUE(loop.until([&] { return gm_->CurrentSceneLevel() == NSSceneType::SingleGame; }, 2.f));
  loop.advance(3.f);
  shot(window, "11-single-round");
  auto* singleBack = loop.find<BtnSingleReturn>();
  ASSERT_NE(singleBack, nullptr);
  tap(singleBack->closeBtn.get());
  ASSERT_NE(loop.find<BoardSingleRoundPause>(), nullptr);
  loop.advance(0.4f);
  shot(window, "12-single-pause");

  gm_->LoadSceneLevel(NSSceneType::PuzzleCommunity);
  ASSERT_TRUE(loop.untilReply([&] { return !NSPomeloManager::current()->busy(); }));
  loop.advance(0.5f);
  shot(window, "13-puzzle-lobby");
  tap(loop.find<BtnPuzzle>()->button.get());
  loop.advance(0.8f);
  shot(window, "14-puzzle-map");

  gm_->LoadSceneLevel(NSSceneType::Community);
  loop.advance(1.f);
  tap(loop.find<BtnActivityArcade>()->button.get());
  ASSERT_TRUE(loop.untilReply([&] { return !NSPomeloManager::current()->busy(); }));
  loop.advance(0.8f);
  shot(window, "15-activity-lobby");

  gm_->lastShowBoard.clear();
  gm_->LoadSceneLevel(NSSceneType::Community);
  loop.advance(1.f);
  tap(loop.find<BtnActivityMemory>()->button.get());
  ASSERT_TRUE(loop.untilReply([&] { return !NSPomeloManager::current()->busy(); }));
  loop.advance(0.8f);
  shot(window, "16-memory-lobby");

  gm_->lastShowBoard.clear();
  gm_->LoadSceneLevel(NSSceneType::Community);
  loop.advance(1.f);
  // The in-round shop with the offers of the steps item, as a round's item button opens it for an
  // item of which none is left (the lobby's own shop button opens it without offers).
  auto* shop = dynamic_cast<BoardShop*>(gm_->showBoard("BoardShop", true));
  ASSERT_NE(shop, nullptr);
  shop->LoadData(1);
  ASSERT_TRUE(loop.untilReply([&] { return !NSPomeloManager::current()->busy(); }));
  loop.advance(0.8f);
  EXPECT_EQ(shop->object().getComponentsInChildren<BoardShopItem>(true).size(), 2u);
  shot(window, "17-shop");

  // The achievements list, wheeled down to its last row as a person does.
  gm_->LoadSceneLevel(NSSceneType::Community);
  loop.advance(1.f);
  tap(loop.find<BtnAchieve>()->button.get());
  BoardAchievement* achievements = nullptr;
  ASSERT_TRUE(loop.untilReply([&] {
    achievements = loop.find<BoardAchievement>();
    return achievements && !NSPomeloManager::current()->busy();
  }));
  loop.advance(1.f);
  auto* list = achievements->context_->getComponentInParent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(
      testsupport::scrollList(*list, testsupport::Means::Wheel, testsupport::Toward::End, [&] { loop.advance(0.1f); }));
  loop.advance(0.5f);
  shot(window, "18-achievements-end");
  window.close();
}

}  // namespace
