// The round screens drawn by the window backend with the software renderer,
// played as a person plays them against the local server, every tap through
// the event system: round 1 won (the goal banner, the result board's stars,
// next round, the map and round 2's start board); round 2 out of steps (the
// offer, given up, the game-over banner, the failed form, restart); round 2
// paused (music off, the paged help) and left for the map. Screenshots land in
// the build folder (round-end-*.png).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/records/LocalRecords.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/hud/HudButtons.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "rounds/banners/RoundBanners.h"
#include "rounds/help/BoardHelp.h"
#include "rounds/offers/BoardGameOverBuySteps.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/pause/BoardRoundPause.h"
#include "rounds/start/BoardRoundNewOrOld.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/rounds/support/RoundLoop.h"
#include "tests/rounds/support/RoundsTestSupport.h"
#include "tests/support/ServerFrames.h"

namespace fs = std::filesystem;

namespace roundstest {
namespace {

class RoundEndWindowTest : public RoundsTest {
 protected:
  static void SetUpTestSuite() { server_ = nettest::SuiteDevServer::start("roundend-window", dir_); }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  // A tap on a button's centre through the event system.
  void tap(const engine::Handle<engine::Button>& button) {
    ASSERT_TRUE(button);
    // A person taps once the screen takes taps: no request under way, no busy board up.
    ASSERT_TRUE(testsupport::untilQuiet(*engine_, 0.02f));
    auto* rt = engine::RectTransform::of(button->object());
    ASSERT_NE(rt, nullptr);
    engine::EventSystem::shared().click(rt->worldToScreenPoint(button->transform().position()));
    frame();
  }
  void shot(engine::Window& window, const std::string& name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/round-end-" + name + ".png";
    ASSERT_TRUE(window.screenshot(file));
    EXPECT_GT(fs::file_size(file), 1000u) << file;
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
};

TEST_F(RoundEndWindowTest, APersonWinsLosesPausesAndReturnsToTheMap) {
  if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  roundloop::RoundLoop loop(*engine_, gm_);
  ASSERT_TRUE(loop.login(server_->gate, "roundend-window-device"));
  gm_->LoadSceneLevel(NSSceneType::Community);

  // Round 1 is won.
  ASSERT_TRUE(loop.startRound(1));
  BoardBot bot(*engine_, 11);
  ASSERT_TRUE(loop.playUntilEnd(bot)) << bot.error();
  ASSERT_NE(loop.find<BoardRoundGoal>(), nullptr);
  loop.advance(0.6f);
  shot(window, "goal");
  BoardRoundOver* over = nullptr;
  ASSERT_TRUE(loop.untilReply([&] {
    over = loop.find<BoardRoundOver>();
    return over && !over->isExeCheck && over->closeButton_->object().activeSelf();
  }));
  loop.advance(1.5f);
  shot(window, "result");
  tap(over->nextRoundButton_);
  ASSERT_TRUE(loop.until([&] { return loop.node(2) != nullptr; }, 2.f));
  loop.advance(0.5f);
  shot(window, "map");
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardRoundNewOrOld>() != nullptr; }, 1.5f));
  loop.advance(0.5f);
  shot(window, "next-start");

  // Round 2 runs out of steps; the offer is given up.
  ASSERT_TRUE(loop.startRound(2));
  CoreGameManager::existing()->saveData->currentSteps = 1;
  ASSERT_TRUE(loop.playUntilEnd(bot)) << bot.error();
  auto* offer = loop.find<BoardGameOverBuySteps>();
  ASSERT_NE(offer, nullptr) << "goal " << (loop.find<BoardRoundGoal>() != nullptr) << " banner "
                            << (loop.find<BoardRoundBanner>() != nullptr) << " steps "
                            << CoreGameManager::existing()->saveData->currentSteps << " " << [&] {
                                 std::string t;
                                 for (auto& r : gm_->boardRequests()) t += r.typeName + ",";
                                 return t;
                               }();
  loop.advance(0.3f);
  shot(window, "out-of-steps");
  tap(offer->closeButton_);
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardRoundGameOver>() != nullptr; }, 0.5f));
  shot(window, "game-over");
  ASSERT_TRUE(loop.until([&] { return (over = loop.find<BoardRoundOver>()) != nullptr; }, 2.5f));
  loop.advance(0.3f);
  shot(window, "failed");
  tap(over->restartButton_);
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardRoundNewOrOld>() != nullptr; }, 1.f));
  loop.advance(0.5f);
  shot(window, "restart-start");

  // Round 2 again: paused, music off, the help paged through, back to the map.
  ASSERT_TRUE(loop.startRound(2));
  auto* back = loop.find<BtnReturn>();
  ASSERT_NE(back, nullptr);
  tap(back->closeBtn);
  auto* pause = loop.find<BoardRoundPause>();
  ASSERT_NE(pause, nullptr);
  loop.advance(0.3f);
  tap(pause->musicOnButton_);
  EXPECT_EQ(gm_->localSettingsData->music, SoundState::Off);
  EXPECT_FALSE(gm_->backgroudMusic->enabled());
  shot(window, "pause");
  tap(pause->helpButton_);
  auto* help = loop.find<BoardHelp>();
  ASSERT_NE(help, nullptr);
  for (int page = 1; page <= 3; ++page) {
    loop.advance(0.2f);
    shot(window, "help" + std::to_string(page));
    tap(help->nextButton_);
  }
  EXPECT_EQ(loop.find<BoardHelp>(), nullptr);
  tap(pause->returnButton_);
  ASSERT_TRUE(loop.until([&] { return loop.node(2) != nullptr; }, 2.f));
  loop.advance(2.f);
  EXPECT_EQ(loop.find<BoardRoundNewOrOld>(), nullptr) << "no start board opens by itself after return";
  shot(window, "returned");
  window.close();
}

}  // namespace
}  // namespace roundstest
