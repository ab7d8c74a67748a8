// The login against the local server over loopback (a child process): a
// first start as a visitor, a second start with the stored binding, the server
// list's maintenance and update states, a server list that cannot be had, a
// stalled configuration host, a server failure code, a gate that refuses, and
// a second tap while a login runs.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>

#include "app/login/ServerList.h"
#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "engine/ui/Button.h"
#include "tests/app/errors/AppTestSupport.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/support/ServerFrames.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// A loopback port that takes connections into its backlog and never answers.
class SilentListener {
 public:
  // The port is left at 0, so the system picks a free one. accept() is never called, yet the
  // kernel still completes connections into the backlog: a client connects without trouble and
  // then waits for a reply that does not come.
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    // getsockname() reads this as the buffer size and reports the chosen port in the address,
    // which is in network byte order.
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

// Fixture with one server process for the whole suite. The application's data folder is new for
// each test, so a test starts without a stored binding, while the server's own data folder is
// shared by the suite. The client's game connections can be scripted, but the server list is
// fetched over HTTP from the host set in configure().
class LoginTest : public AppTest {
 protected:
  // Prepares one folder per channel before the server starts. Without node it returns early, and
  // the null server_ tells SetUp() to skip.
  static void SetUpTestSuite() {
    if (nettest::DevServerProcess::node().empty()) return;
    // The process id keeps test processes that run at the same time out of each other's files.
    root_ = fs::temp_directory_path() / ("login-devserver-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "files");
    // The development channel's server list as the repository ships it, and variants.
    const fs::path shipped = nettest::DevServerProcess::sourceDir() + "/tools/devserver/files/dev/ServerList.txt";
    fs::create_directories(root_ / "files/dev");
    fs::copy_file(shipped, root_ / "files/dev/ServerList.txt");
    std::ifstream in(shipped);
    std::string header1, header2, row;
    // The file starts with two header lines, and the third line is the first server row. getline()
    // drops the line ends, so the variants put them back.
    std::getline(in, header1);
    std::getline(in, header2);
    std::getline(in, row);
    auto withState = [&](const std::string& channel, const std::string& state) {
      std::string r = row;
      // Columns: id, name, enName, state, ...
      size_t at = 0;
      // Moves to the start of the fourth column. For "1\tA\tB\t2\t" the position goes 0, 2, 4, 6,
      // and the text from 6 to the next tab is replaced. A row with fewer than three tabs would
      // wrap to 0, as npos + 1 is 0.
      for (int i = 0; i < 3; ++i) at = r.find('\t', at) + 1;
      r.replace(at, r.find('\t', at) - at, state);
      write(channel, header1 + "\n" + header2 + "\n" + r + "\n");
    };
    withState("maintaining", "3");
    withState("update", "4");
    // Headers only: a well-formed table without a server.
    write("empty", header1 + "\n" + header2 + "\n");
    std::string named = row;
    // 8 is the length of "{{host}}". The loop ends because the inserted name does not contain the
    // pattern.
    for (size_t at; (at = named.find("{{host}}")) != std::string::npos;) named.replace(at, 8, "localhost");
    write("named", header1 + "\n" + header2 + "\n" + named + "\n");
    // Text without the table's columns. The channel "missing" used below gets no file at all.
    write("garbage", "not a table");
    server_ =
        new nettest::DevServerProcess({(root_ / "files").string(), (root_ / "data").string(),
                                       nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json"});
  }
  // The server is stopped before its files are removed. When the suite was skipped, server_ is
  // null and root_ is empty, so nothing is deleted.
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    if (!root_.empty()) fs::remove_all(root_);
  }
  static void write(const std::string& channel, const std::string& text) {
    fs::create_directories(root_ / "files" / channel);
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the function returns.
    std::ofstream(root_ / "files" / channel / "ServerList.txt") << text;
  }

  // The skip returns before an engine exists. TearDown() still runs after it, with engine_ null.
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "node is not installed: the local server cannot run";
    AppTest::SetUp();
    configure("dev");
  }
  // Must be called again after every startApplication(), because the settings hang on the
  // application object. Port 0 selects the local server's HTTP port.
  void configure(const std::string& channel, int httpPort = 0) {
    ASSERT_TRUE(gm_->gameConfig);
    gm_->gameConfig->serverHost = "127.0.0.1:" + std::to_string(httpPort ? httpPort : server_->http);
    gm_->gameConfig->channelType = channel;
  }
  // Waits until the login task has ended, with no game time run while a reply of the local server
  // is awaited.
  bool loginEnds() {
    // A login that waits for the player's press on an error board still counts as running. Such
    // tests wait for the board with until(), press, and only then call this.
    return testsupport::untilAnswered(
        *engine_, [&] { return !gm_->loginRunning(); }, 0.02f);
  }
  int boardRequests(const std::string& name) const {
    int n = 0;
    for (const auto& r : gm_->boardRequests()) n += r.typeName == name;
    return n;
  }

  static inline fs::path root_;
  // Null when node was not found.
  static inline nettest::DevServerProcess* server_ = nullptr;
};

// Two starts on one data folder. The first has no binding and goes through the visitor login,
// which stores the account key; the second has to reach the same account from that stored key
// alone.
TEST_F(LoginTest, FirstStartAsVisitorThenTheStoredBinding) {
  gm_->loginToServer();
  ASSERT_TRUE(loginEnds());
  frame();
  ASSERT_EQ(errorBoard(), nullptr);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::SingleCommunity) << "no stored lobby: the single-player lobby";
  ASSERT_TRUE(gm_->playerData);
  ASSERT_TRUE(gm_->visterData);
  ASSERT_TRUE(gm_->user);
  EXPECT_FALSE(gm_->user->tk.empty());
  EXPECT_GT(gm_->user->accountId, 0);
  EXPECT_FALSE(gm_->isLogining);
  const std::string binding = gm_->getLocalData("BindingUserData");
  EXPECT_EQ(binding, gm_->visterData->cuid);
  EXPECT_FALSE(binding.empty());
  // Channel, area and account joined by underscores: account 7 would give "1001_1_7".
  EXPECT_EQ(gm_->getServerUniqueId(), "1001_1_" + std::to_string(gm_->user->accountId));
  EXPECT_FALSE(log_.contains(gm_->user->tk)) << "the token is never logged";
  // Each step can be followed in the log, with its route and code.
  for (const char* step :
       {"server list http://",
        "the login gate 127.0.0.1:", "visitor login connector.entryHandler.visterLogin ended with code 0",
        "token signing connector.entryHandler.signToken ended with code 0",
        "the game gate 127.0.0.1:", "entering the game game.playerHandler.entryGame ended with code 0",
        "local record localRoundDatas loaded", "local record achieveDatas loaded", "logged in; opening scene 5"})
    EXPECT_TRUE(log_.contains(step)) << step;
  EXPECT_FALSE(log_.contains(binding)) << "nor the account key";
  // Copied, because the restart below replaces the application object that owns the user record.
  const int account = gm_->user->accountId;
  // Stored before the restart, so the second start finds it in the data folder and opens Community
  // instead of the single-player lobby.
  gm_->saveLocalData("DefaultCommunity", "2");

  startApplication();
  configure("dev");
  gm_->loginToServer();
  ASSERT_TRUE(loginEnds());
  frame();
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  EXPECT_FALSE(gm_->visterData) << "a stored binding skips the visitor login";
  EXPECT_TRUE(log_.contains("the stored account binding is used"));
  ASSERT_TRUE(gm_->user);
  EXPECT_EQ(gm_->user->accountId, account);
  ASSERT_TRUE(gm_->playerData);
}

// Covers a second call in the same frame and one a frame later. A single busy board shows that
// only the first call started a login.
TEST_F(LoginTest, SecondTapWhileALoginRunsStartsNothing) {
  gm_->loginToServer();
  gm_->loginToServer();
  frame();
  gm_->loginToServer();
  ASSERT_TRUE(loginEnds());
  EXPECT_EQ(boardRequests("BoardLoginBusy"), 1);
  EXPECT_TRUE(gm_->enterGameOK);
  EXPECT_TRUE(gm_->playerData);
}

// All cases stop before the gate. State 3 gives the error board with 700 and state 4 the update
// board without an error, while a list with no usable server gives 478.
TEST_F(LoginTest, ServerListStatesAndFailures) {
  struct Case {
    const char* channel;
    int errorCode;     // the error board's code, 0 for none
    bool updateBoard;  // the new-version board opened
  };
  const Case cases[] = {
      {"maintaining", 700, false}, {"update", 0, true},     {"empty", 478, false},
      {"garbage", 478, false},     {"missing", 478, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    startApplication();
    configure(c.channel);
    gm_->loginToServer();
    ASSERT_TRUE(loginEnds());
    frame();
    EXPECT_FALSE(gm_->isLogining);
    EXPECT_TRUE(client_->gateConfig().host.empty()) << "no gate was asked";
    EXPECT_EQ(boardRequests("BoardUpdateNewVersion"), c.updateBoard ? 1 : 0);
    BoardServerError* board = errorBoard();
    if (c.errorCode == 0) {
      EXPECT_EQ(board, nullptr);
      // The update case has no error board to look at.
      continue;
    }
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->code(), c.errorCode);
    if (c.errorCode == 478) {
      EXPECT_FALSE(gm_->server) << "no stale server";
    }
  }
}

TEST_F(LoginTest, StalledConfigurationHostGives478AndReturnsToLogon) {
  // Lives until the end of the test, so the connection stays open and the wait ends by the
  // time-out, not by a closed socket.
  SilentListener silent;
  configure("dev", silent.port());
  // Shortened so that the test need not sit through the normal time-out.
  gm_->serverListTimeOutSeconds = 0.3f;
  gm_->loginToServer();
  ASSERT_TRUE(loginEnds());
  frame();
  BoardServerError* board = errorBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->code(), 478);
  EXPECT_FALSE(gm_->isLogining);
  // Moves the scene away first, so that arriving at Logon is the button's doing.
  gm_->setCurrentSceneLevel(NSSceneType::Community);
  board->button_->press();
  frame();
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
}

TEST_F(LoginTest, ServerFailureOfTheTokenEndsTheLoginWithItsCode) {
  // An account key the server does not know: signing is refused with 403.
  gm_->saveLocalData("BindingUserData", "no-such-account-key");
  gm_->loginToServer();
  // Waits for the board and not for the end of the login, which cannot come before the press.
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  BoardServerError* board = errorBoard();
  EXPECT_EQ(board->code(), 403);
  EXPECT_EQ(board->buttonLabel(), "确定");
  EXPECT_FALSE(gm_->isLogining);
  EXPECT_TRUE(gm_->loginRunning()) << "the login waits for the player's choice";
  board->button_->press();
  ASSERT_TRUE(loginEnds());
  frame();
  EXPECT_FALSE(gm_->playerData) << "the game is not entered without a token";
  EXPECT_FALSE(gm_->enterGameOK);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::UpgradeApp);
  // The login can be started again.
  gm_->saveLocalData("BindingUserData", "");
  gm_->loginToServer();
  ASSERT_TRUE(loginEnds());
  EXPECT_TRUE(gm_->playerData);
}

// The server list still comes from the local server; only the gate's answer is scripted. The board
// shows 4000, the code of an unclassified failure, and not the 500 of the reply.
TEST_F(LoginTest, GateReplyOtherThan200EndsTheLogin) {
  useScript([](const std::string& route, const nlohmann::json&) {
    if (route == NSPomeloManager::gateRoute) return Outcome{nlohmann::json{{"code", 500}}};
    return Outcome::stall();
  });
  gm_->loginToServer();
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  EXPECT_EQ(errorBoard()->code(), 4000);
  errorBoard()->button_->press();
  ASSERT_TRUE(loginEnds());
  EXPECT_FALSE(client_->isConnectGateOK());
  EXPECT_FALSE(gm_->user);
}

// The two halves end differently. A bad host in the list ends the login by itself with the board
// left open, while a bad host from the gate keeps the login waiting until the button is pressed.
TEST_F(LoginTest, AHostNameInTheServerListOrTheGateReplyGives478) {
  // The server list names the gate by a host name: no gate is asked.
  configure("named");
  gm_->loginToServer();
  ASSERT_TRUE(loginEnds());
  frame();
  ASSERT_NE(errorBoard(), nullptr);
  EXPECT_EQ(errorBoard()->code(), 478);
  EXPECT_TRUE(client_->gateConfig().host.empty());
  EXPECT_TRUE(log_.contains("'localhost'"));

  // The gate names the connector by a host name.
  startApplication();
  // The restart dropped the "named" channel, and a usable list is needed to get as far as the
  // gate.
  configure("dev");
  useScript([](const std::string& route, const nlohmann::json&) {
    if (route == NSPomeloManager::gateRoute)
      return Outcome{nlohmann::json{{"code", 200}, {"host", "game.example"}, {"port", 3050}}};
    return Outcome::stall();
  });
  gm_->loginToServer();
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  EXPECT_EQ(errorBoard()->code(), 478);
  EXPECT_TRUE(log_.contains("'game.example'"));
  errorBoard()->button_->press();
  ASSERT_TRUE(loginEnds());
  EXPECT_FALSE(client_->isConnectGateOK());
}

// Only "2" and "6" lead away from the single-player lobby. "22" shows that the whole text is
// compared, not its first character.
TEST(DefaultCommunityTest, StoredLobbyChoice) {
  const std::pair<const char*, NSSceneType> cases[] = {
      {"", NSSceneType::SingleCommunity},  {"2", NSSceneType::Community},       {"5", NSSceneType::SingleCommunity},
      {"6", NSSceneType::PuzzleCommunity}, {"3", NSSceneType::SingleCommunity}, {"1", NSSceneType::SingleCommunity},
      {"0", NSSceneType::SingleCommunity}, {"x", NSSceneType::SingleCommunity}, {"22", NSSceneType::SingleCommunity},
  };
  for (const auto& [stored, scene] : cases) EXPECT_EQ(GameManager::defaultCommunityScene(stored), scene) << stored;
}

}  // namespace
}  // namespace apptest
