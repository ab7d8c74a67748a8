// A first-chapter round lost in honest play, in a real window (the display's
// when there is one, else the dummy driver) against the local server: every
// move is a drag of the mouse through the window's pointer path, as a player
// who plays the hint drags it, until the steps run out; the out-of-steps offer
// is given up with a click, the game-over banner follows and then the result
// board's failed form. Screenshots land in the build folder (round-lost-*.png).
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/records/ClassicRound.h"
#include "board/BoardRandom.h"
#include "board/bot/BoardBot.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "rounds/banners/RoundBanners.h"
#include "rounds/offers/BoardGameOverBuySteps.h"
#include "rounds/offers/BoardNoMoveConfirm.h"
#include "rounds/over/BoardRoundOver.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/rounds/support/RoundLoop.h"
#include "tests/rounds/support/RoundsTestSupport.h"
#include "tests/support/SdlMouse.h"
#include "tests/support/ServerFrames.h"

namespace fs = std::filesystem;

namespace roundstest {
namespace {

// The round and board seed: the hardest round of the first chapter, which a
// player of the hint loses.
constexpr int kRound = 10;
constexpr uint64_t kSeed = 5;

class RoundLostWindowTest : public RoundsTest {
 protected:
  static void SetUpTestSuite() { server_ = nettest::SuiteDevServer::start("round-lost-window", dir_); }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  void mouse(Uint32 type, engine::Vector2 screen) { testsupport::pushMouse(type, screen, window_.height()); }
  void drag(engine::Vector2 from, engine::Vector2 to) {
    // A person taps once the screen takes taps: no request under way, no busy board up.
    ASSERT_TRUE(testsupport::untilQuiet(*engine_, 0.02f));
    mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= 4; ++i) mouse(SDL_MOUSEMOTION, from + (to - from) * (0.2f * i));
    mouse(SDL_MOUSEBUTTONUP, from + (to - from) * 0.8f);
    ASSERT_TRUE(window_.pollEvents());
  }
  void click(const engine::Handle<engine::Button>& button) {
    ASSERT_TRUE(button);
    // A person taps once the screen takes taps: no request under way, no busy board up.
    ASSERT_TRUE(testsupport::untilQuiet(*engine_, 0.02f));
    auto* rt = engine::RectTransform::of(button->object());
    ASSERT_NE(rt, nullptr);
    const engine::Vector2 at = rt->worldToScreenPoint(button->transform().position());
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    ASSERT_TRUE(window_.pollEvents());
    frame();
  }
  void shot(const std::string& name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/round-lost-" + name + ".png";
    ASSERT_TRUE(window_.screenshot(file));
    EXPECT_GT(fs::file_size(file), 1000u) << file;
  }

  engine::Window window_;
  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
};

TEST_F(RoundLostWindowTest, AHintPlayerRunsOutOfStepsGivesUpAndSeesTheFailedForm) {
  if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::WindowOptions options;
  // Portrait, as tall as a 1366 x 768 desktop allows: the whole board lies in
  // the window.
  options.width = 432;
  options.height = 768;
  options.sound = false;
  options.softwareRenderer = true;
  options.resizable = false;
  ASSERT_TRUE(window_.open(options));
  window_.attach(*engine_);
  roundloop::RoundLoop loop(*engine_, gm_);
  ASSERT_TRUE(loop.login(server_->gate, "round-lost-window-device"));
  gm_->LoadSceneLevel(NSSceneType::Community);
  BoardRandom::seed(kSeed);
  ASSERT_TRUE(loop.startRound(kRound));
  CoreGameManager* game = CoreGameManager::existing();
  ASSERT_NE(game, nullptr);
  const int steps = game->currentClassicRound->steps;
  EXPECT_EQ(game->saveData->currentSteps, steps);
  shot("start");

  // Every step played by the mouse; the steps are the table's.
  BoardBot bot(*engine_, kSeed);
  int moves = 0;
  BoardGameOverBuySteps* offer = nullptr;
  for (int tries = 0; tries < 4 * steps && !(offer = loop.find<BoardGameOverBuySteps>()); ++tries) {
    ASSERT_FALSE(game->roundWon) << "the round was won in " << moves << " moves";
    ASSERT_EQ(loop.find<BoardNoMoveConfirm>(), nullptr) << "no move was left";
    ASSERT_TRUE(bot.waitForCount()) << bot.error();
    const auto swaps = bot.legalSwaps();
    ASSERT_FALSE(swaps.empty());
    BoardBot::Swap s = swaps.front();
    bot.hintSwap(swaps, s);
    const int before = game->saveData->currentSteps;
    drag(bot.screenOf(s.from), bot.screenOf(s.to));
    ASSERT_FALSE(game->touchEnable) << "the drag from " << s.from.ToPosKey() << " started nothing";
    ASSERT_TRUE(
        loop.until([&] { return game->roundWon || (game->touchEnable && game->saveData->comboTimes == 0); }, 20.f));
    if (game->saveData->currentSteps == before - 1) ++moves;
    if (moves == steps / 2) shot("playing");
  }
  ASSERT_NE(offer, nullptr) << "no out-of-steps offer after " << moves << " moves";
  EXPECT_EQ(moves, steps);
  EXPECT_EQ(game->saveData->currentSteps, 0);
  EXPECT_FALSE(game->roundWon);
  loop.advance(0.3f);
  shot("out-of-steps");

  // A drag while the offer stands moves nothing.
  const auto left = bot.legalSwaps();
  if (!left.empty()) {
    drag(bot.screenOf(left.front().from), bot.screenOf(left.front().to));
    EXPECT_EQ(game->saveData->currentSteps, 0);
  }

  click(offer->closeButton_);
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardRoundGameOver>() != nullptr; }, 0.5f));
  shot("game-over");
  BoardRoundOver* over = nullptr;
  ASSERT_TRUE(loop.until([&] { return (over = loop.find<BoardRoundOver>()) != nullptr; }, 2.5f));
  loop.advance(0.3f);
  EXPECT_FALSE(over->isSucceed);
  EXPECT_TRUE(over->restartButton_->object().activeSelf());
  EXPECT_FALSE(over->nextRoundButton_->object().activeSelf());
  shot("failed");
  window_.close();
}

}  // namespace
}  // namespace roundstest
