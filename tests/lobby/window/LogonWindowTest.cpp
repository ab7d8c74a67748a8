// The logon scene drawn by the window backend with the software renderer:
// the seaside login board with the version and the notice on top
// (logon-notice.png in the build folder), then, the notice closed, the board
// alone (logon-scene.png) with its sky, sea and enter button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "lobby/login/BoardLogin.h"
#include "lobby/notice/BoardNotice.h"
#include "tests/lobby/login/LobbyTestSupport.h"

namespace {

class LogonWindowTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LobbyTest::SetUp();
  }
  void TearDown() override {
    window_.close();
    LobbyTest::TearDown();
  }
  engine::Window window_;
};

TEST_F(LogonWindowTest, SeasideLoginBoardWithTheNoticeOnTop) {
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window_.open(options));
  window_.attach(*engine_);
  gm_->currentVersion = std::make_shared<NSVersionConfig>();
  gm_->currentVersion->majorVer = 1;
  gm_->currentVersion->resVer = 7;
  auto notice = std::make_shared<NSNotice>();
  notice->setName("公告");
  notice->setMemo("欢迎来到本地开发服务器。祝您游戏愉快！");
  notice->state = ActivityState::Open;
  gm_->notice = notice;
  enterScene(1);
  advance(1.5f);
  const std::string withNotice = std::string(GAME_BINARY_DIR) + "/logon-notice.png";
  ASSERT_TRUE(window_.screenshot(withNotice));
  EXPECT_GT(std::filesystem::file_size(withNotice), 1000u);
  BoardNotice* board = this->board<BoardNotice>();
  ASSERT_NE(board, nullptr);
  board->closeButton_->press();
  advance(1.5f);
  ASSERT_EQ(this->board<BoardNotice>(), nullptr);

  const std::string file = std::string(GAME_BINARY_DIR) + "/logon-scene.png";
  ASSERT_TRUE(window_.screenshot(file));
  // Screen y from the top; the board's centre is the screen's.
  const engine::Color sky = window_.pixel(60, 40);
  EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
  const engine::Color sea = window_.pixel(480, 620);
  EXPECT_GT(sea.b, sea.r + 0.2f) << "the sea at the bottom";
  const engine::Color enter = window_.pixel(480, 320 + 60);
  EXPECT_GT(enter.g, enter.r) << "the green enter button";
  EXPECT_GT(enter.g, enter.b);
}

}  // namespace
