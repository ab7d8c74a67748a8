// Against the local server (a child process): the served notice shows on
// the logon scene when it is Open; the enter button logs a
// visitor in and opens the lobby; after the clear button the next enter logs
// in as a visitor again, into a new account. The new-version board reads the
// first row of the channel's "NewVersionInfo.txt", keeps its layout text for a
// file without rows and for a host that never answers, and closes after
// asking for the download page.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/net/LoginRecords.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/login/BoardLogin.h"
#include "lobby/notice/BoardNewVersion.h"
#include "lobby/notice/BoardNotice.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/lobby/login/LobbyTestSupport.h"
#include "tests/support/ServerFrames.h"

namespace {

namespace fs = std::filesystem;
using lobbytest::LobbyTest;

class LogonEndToEndTest : public LobbyTest {
 protected:
  static void SetUpTestSuite() {
    if (nettest::DevServerProcess::node().empty()) return;
    data_ = fs::temp_directory_path() / ("lobby-devserver-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
    // The channel files as the repository ships them.
    server_ = new nettest::DevServerProcess(
        {nettest::DevServerProcess::sourceDir() + "/tools/devserver/files", data_.string(),
         nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json"});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    if (!data_.empty()) fs::remove_all(data_);
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "node is not installed: the local server cannot run";
    LobbyTest::SetUp();
    configure("dev");
  }
  void TearDown() override {
    BoardNewVersion::timeOutSeconds = 10.f;
    if (server_) LobbyTest::TearDown();
  }
  void configure(const std::string& channel) {
    ASSERT_TRUE(gm_->gameConfig);
    gm_->gameConfig->serverHost = "127.0.0.1:" + std::to_string(server_->http);
    gm_->gameConfig->channelType = channel;
  }
  // Waits until the login task has ended, with no game time run while a reply of the local server
  // is awaited.
  bool loginEnds() {
    return testsupport::untilAnswered(
        *engine_, [&] { return !gm_->loginRunning() && !gm_->isLogining; }, 0.02f);
  }

  static inline fs::path data_;
  static inline nettest::DevServerProcess* server_ = nullptr;
};

TEST_F(LogonEndToEndTest, EnterLogsInAVisitorAndClearMakesTheNextOneNew) {
  enterScene(1);
  BoardLogin* login = board<BoardLogin>();
  ASSERT_NE(login, nullptr);
  login->enterGameButton_->press();
  EXPECT_TRUE(gm_->isLogining);
  ASSERT_TRUE(loginEnds());
  frame();
  ASSERT_TRUE(gm_->user);
  ASSERT_TRUE(gm_->playerData) << "entered the game";
  EXPECT_EQ(engine_->activeScene(), static_cast<int>(NSSceneType::SingleCommunity));
  const int first = gm_->user->accountId;
  const std::string binding = gm_->getLocalData("BindingUserData");
  EXPECT_FALSE(binding.empty());
  EXPECT_EQ(nativeCalls("_getNewIDFA"), 1) << "a fresh advertising identifier is asked for";

  // Back at the logon scene (an account switch or a language change sends the player here).
  gm_->LoadSceneLevel(NSSceneType::Logon);
  frame();
  frame();
  login = board<BoardLogin>();
  ASSERT_NE(login, nullptr);
  login->clearButton_->press();
  EXPECT_EQ(engine::PreferenceStore::shared().size(), 0u) << "every key of the store is deleted";
  EXPECT_TRUE(gm_->playerData) << "nothing held in memory is reset";
  engine::PreferenceStore::resetShared();
  EXPECT_EQ(engine::PreferenceStore::shared().size(), 0u) << "and the deletion is saved";

  gm_->visterData.reset();
  login->enterGameButton_->press();
  ASSERT_TRUE(loginEnds());
  frame();
  ASSERT_TRUE(gm_->visterData) << "without a stored binding the login runs as a visitor again";
  ASSERT_TRUE(gm_->user);
  EXPECT_NE(gm_->user->accountId, first) << "a new account";
  EXPECT_NE(gm_->getLocalData("BindingUserData"), binding);
  EXPECT_EQ(engine_->activeScene(), static_cast<int>(NSSceneType::SingleCommunity));
}

TEST_F(LogonEndToEndTest, TheServedNoticeShowsWhenOpen) {
  struct Case {
    const char* channel;
    bool shown;
  };
  for (const Case& c : {Case{"dev", true}, Case{"quiet", false}}) {
    SCOPED_TRACE(c.channel);
    startApplication();
    configure(c.channel);
    engine::TaskHandle fetch = gm_->startTask(gm_->loadNotice());
    ASSERT_TRUE(until([&] { return fetch.done(); }));
    ASSERT_TRUE(gm_->notice);
    enterScene(1);
    EXPECT_EQ(board<BoardNotice>() != nullptr, c.shown);
  }
}

TEST_F(LogonEndToEndTest, NewVersionBoard) {
  struct Case {
    const char* channel;
    int language;
    std::string text;  // empty: the layout's text stays
    const char* logged;
  };
  const Case cases[] = {
      {"dev", 6, "新版本加入了更多关卡和活动，快去下载吧！", "gc:http://127.0.0.1:"},
      {"dev", 10, "The new version brings more rounds and events: download it now!", "/dev/NewVersionInfo.txt?t="},
      {"quiet", 6, "", "/quiet/NewVersionInfo.txt?t="},
      {"missing", 6, "", "BoardNewVersion::loadNewVersionInfo: HTTP 404"},
      {"silent", 6, "", "BoardNewVersion::loadNewVersionInfo: timed out"},
  };
  EXPECT_FLOAT_EQ(BoardNewVersion::timeOutSeconds, 10.f);
  BoardNewVersion::timeOutSeconds = 1.f;
  enterScene(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    configure(c.channel);
    gm_->useSystemLanguage = c.language;
    log_.clear();
    BoardNewVersion* b = gm_->canvas()->showScale<BoardNewVersion>();
    ASSERT_NE(b, nullptr);
    const std::string layout = b->text_->text();
    ASSERT_TRUE(until([&] { return b->loaded(); }, std::chrono::seconds(5)));
    EXPECT_EQ(b->text_->text(), c.text.empty() ? layout : c.text);
    EXPECT_TRUE(log_.contains(c.logged)) << c.logged;
    engine::SceneObject::destroyImmediate(&b->object());
  }
  EXPECT_FLOAT_EQ(BoardNewVersion::timeOutSeconds, 1.f);

  // Its one button asks for the download page and closes the board.
  BoardNewVersion* b = gm_->canvas()->showScale<BoardNewVersion>();
  ASSERT_NE(b, nullptr);
  engine::Handle<BoardNewVersion> handle(b);
  bridge_->clearCalls();
  b->closeButton_->press();
  EXPECT_EQ(nativeCalls("_downloadNewVersion"), 1);
  EXPECT_FALSE(handle);
}

}  // namespace
