// The logon scene drawn by the window backend with the software renderer:
// the seaside login board with the version and the notice on top
// (logon-notice.png in the build folder), then, the notice closed, the board
// alone (logon-scene.png) with its sky, sea and enter button; a tap on enter
// while the configuration host is slow to answer shows the login spinner
// (logon-busy.png).
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/login/BoardLogin.h"
#include "lobby/login/BoardLoginBusy.h"
#include "lobby/notice/BoardNotice.h"
#include "tests/lobby/login/LobbyTestSupport.h"

namespace {

// A loopback port that takes connections into its backlog and never answers.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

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

TEST_F(LogonWindowTest, EnterShowsTheSpinnerWhileTheLoginRuns) {
  SilentListener host;
  ASSERT_TRUE(gm_->gameConfig);
  gm_->gameConfig->serverHost = "127.0.0.1:" + std::to_string(host.port());
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window_.open(options));
  window_.attach(*engine_);
  enterScene(1);
  BoardLogin* login = board<BoardLogin>();
  ASSERT_NE(login, nullptr);
  login->enterGameButton_->press();
  advance(0.5f);
  ASSERT_TRUE(gm_->isLogining) << "the server list is still on its way";
  BoardLoginBusy* busy = board<BoardLoginBusy>();
  ASSERT_NE(busy, nullptr) << "the spinner is on the canvas";
  ASSERT_TRUE(busy->animationImage_);
  EXPECT_NE(busy->animationImage_->transform().localEulerAngles().z, 0.f);
  const std::string file = std::string(GAME_BINARY_DIR) + "/logon-busy.png";
  ASSERT_TRUE(window_.screenshot(file));
  const engine::Color dimmed = window_.pixel(60, 40);
  EXPECT_LT(dimmed.b, 0.8f) << "the screen behind the spinner is dimmed";
}

}  // namespace
