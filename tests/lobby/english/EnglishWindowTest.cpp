// English in a window, drawn by the window backend with the software renderer against the local
// server: the logon scene, the adventure lobby, a round of the board game and its pause board,
// each with no Chinese text on screen. Screenshots land in the build folder (english-*.png).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "board/hud/HudButtons.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/login/BoardLogin.h"
#include "rounds/pause/BoardRoundPause.h"
#include "SourceTexts.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/rounds/support/RoundLoop.h"
#include "tests/rounds/support/RoundsTestSupport.h"
#include "tests/support/ServerFrames.h"

namespace fs = std::filesystem;

namespace englishtest {
namespace {

class EnglishWindowTest : public roundstest::RoundsTest {
 protected:
  static void SetUpTestSuite() { server_ = nettest::SuiteDevServer::start("english-window", dir_); }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  // The texts holding Chinese that are on screen now.
  std::string chineseOnScreen() const {
    std::string found;
    for (engine::SceneObject* root : engine_->roots())
      for (engine::Text* t : root->getComponentsInChildren<engine::Text>(false))
        if (t->enabled() && hasChinese(t->text())) found += "\n  " + t->object().name() + ": \"" + t->text() + "\"";
    return found;
  }
  void shot(engine::Window& window, const std::string& name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/english-" + name + ".png";
    ASSERT_TRUE(window.screenshot(file));
    EXPECT_GT(fs::file_size(file), 1000u) << file;
    EXPECT_EQ(chineseOnScreen(), "") << name;
  }
  void tap(const engine::Handle<engine::Button>& button) {
    ASSERT_TRUE(button);
    // A person taps once the screen takes taps: no request under way, no busy board up.
    ASSERT_TRUE(testsupport::untilQuiet(*engine_, 0.02f));
    auto* rt = engine::RectTransform::of(button->object());
    ASSERT_NE(rt, nullptr);
    engine::EventSystem::shared().click(rt->worldToScreenPoint(button->transform().position()));
    frame();
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
};

TEST_F(EnglishWindowTest, TheLogonSceneALobbyAndARoundInEnglish) {
  if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  gm_->useSystemLanguage = NSLocalize::English;
  gm_->resetDefalutFont();

  roundloop::RoundLoop loop(*engine_, gm_);
  gm_->LoadSceneLevel(NSSceneType::Logon);
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardLogin>() != nullptr; }, 2.f));
  loop.advance(0.5f);
  shot(window, "logon");

  ASSERT_TRUE(loop.login(server_->gate, "english-window-device"));
  gm_->LoadSceneLevel(NSSceneType::Community);
  ASSERT_TRUE(loop.until([&] { return loop.node(1) != nullptr; }, 2.f));
  loop.advance(1.f);
  shot(window, "lobby");

  ASSERT_TRUE(loop.startRound(1));
  loop.advance(0.5f);
  shot(window, "round");
  auto* back = loop.find<BtnReturn>();
  ASSERT_NE(back, nullptr);
  tap(back->closeBtn);
  ASSERT_NE(loop.find<BoardRoundPause>(), nullptr);
  loop.advance(0.3f);
  shot(window, "pause");
  window.close();
}

}  // namespace
}  // namespace englishtest
