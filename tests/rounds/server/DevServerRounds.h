#pragma once
// The round-screen fixture against the local server (a child process): the
// login to it, and the seeding of an account's rounds, items and energy by
// replacing its record with the server's record tool (the server reads the
// record from its database on every request). Its waits take no game time
// while a reply is awaited (tests/support/ServerFrames.h).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/net/LoginRecords.h"
#include "support/RoundsTestSupport.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/support/ServerFrames.h"

namespace roundstest {

class DevServerRounds : public RoundsTest {
 protected:
  static void SetUpTestSuite() {
    if (nettest::DevServerProcess::node().empty()) return;
    root_ = std::filesystem::temp_directory_path() / ("rounds-devserver-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "files/dev");
    std::filesystem::copy_file(nettest::DevServerProcess::sourceDir() + "/tools/devserver/files/dev/ServerList.txt",
                               root_ / "files/dev/ServerList.txt");
    server_ =
        new nettest::DevServerProcess({(root_ / "files").string(), (root_ / "data").string(),
                                       nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json"});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "node is not installed: the local server cannot run";
    RoundsTest::SetUp();
  }
  // A fresh start of the application on the same device, pointed at the local server.
  void restart() {
    startApplication();
    AppScenes::registerAll();
  }
  // Steps 0.02 s frames until `done` holds, none of game time while a reply is awaited; `hang`
  // of wall time bounds a server that never answers. Hides the fixture's wait of the scripted
  // transport, whose replies come at once.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds hang = std::chrono::seconds(60)) {
    return testsupport::untilAnswered(*engine_, done, 0.02f, hang);
  }

  // Logs in (as a visitor on the device's first login) and waits until the lobby has loaded.
  bool login() {
    // The requests of the screen before have ended: one still queued would go out with the new
    // login's token, which it does not have yet.
    if (!idle()) return false;
    gm_->gameConfig->serverHost = "127.0.0.1:" + std::to_string(server_->http);
    gm_->gameConfig->channelType = "dev";
    gm_->loginToServer();
    if (!until([&] { return !gm_->loginRunning(); })) return false;
    // The login's own uploads end before a test goes on.
    if (!until([&] { return !client_->busy(); })) return false;
    frame();
    frame();
    return gm_->playerData != nullptr && errorBoard() == nullptr;
  }

  // Waits until the game-server client has sent everything and has nothing under way: a lobby's
  // buttons ask for the mail and achievement states whenever a lobby scene starts.
  bool idle() {
    return until([&] { return !client_->busy() && client_->queuedCount() == 0; });
  }

  // The record tool's command for the logged-in account's record.
  std::string recordCommand(const char* extra) const {
    return "'" + nettest::DevServerProcess::node() + "' '" + nettest::DevServerProcess::sourceDir() +
           "/tools/devserver/record.js' --data '" + (root_ / "data").string() + "' --name player-" +
           std::to_string(gm_->user->accountId) + extra;
  }
  // The server's record of the logged-in account.
  nlohmann::json account() const {
    std::string text;
    if (FILE* out = ::popen(recordCommand("").c_str(), "r")) {
      char chunk[4096];
      for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
      ::pclose(out);
    }
    return nlohmann::json::parse(text);
  }
  // Lets `change` edit the account's record on the server, once nothing is under way that the
  // server could be writing.
  void seed(const std::function<void(nlohmann::json&)>& change) {
    ASSERT_TRUE(idle());
    nlohmann::json a = account();
    change(a);
    const std::string text = a.dump();
    FILE* in = ::popen(recordCommand(" --put").c_str(), "w");
    ASSERT_NE(in, nullptr);
    std::fwrite(text.data(), 1, text.size(), in);
    ASSERT_EQ(::pclose(in), 0) << "the record tool refused the record";
  }
  static void passed(nlohmann::json& a, int round, int state, int star = 3) {
    a["advRoundDatas"][std::to_string(round)] = {{"round", round}, {"star", star}, {"score", 2000}, {"state", state}};
  }

  static inline std::filesystem::path root_;
  static inline nettest::DevServerProcess* server_ = nullptr;
};

}  // namespace roundstest
