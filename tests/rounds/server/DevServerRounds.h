#pragma once
// The round-screen fixture against the local server (a child process): the
// login to it, and the seeding of an account's rounds, items and energy by
// editing its data file (the server reads the file on every request).
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/net/LoginRecords.h"
#include "support/RoundsTestSupport.h"
#include "tests/engine/net/DevServerProcess.h"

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
  // Logs in (as a visitor on the device's first login) and waits until the lobby has loaded.
  bool login() {
    gm_->gameConfig->serverHost = "127.0.0.1:" + std::to_string(server_->http);
    gm_->gameConfig->channelType = "dev";
    gm_->loginToServer();
    if (!until([&] { return !gm_->loginRunning(); }, std::chrono::seconds(15))) return false;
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

  // The server's record of the logged-in account.
  std::filesystem::path accountFile() const {
    const std::string key = "player-" + std::to_string(gm_->user->accountId);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(key.data(), key.size(), digest, &n, EVP_sha256(), nullptr);
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < n; ++i) {
      std::snprintf(byte, sizeof byte, "%02x", digest[i]);
      hex += byte;
    }
    return root_ / "data" / ("account-" + hex + ".json");
  }
  nlohmann::json account() const {
    std::ifstream in(accountFile());
    return nlohmann::json::parse(in);
  }
  // Lets `change` edit the account's record on the server, once nothing is under way that the
  // server could be writing.
  void seed(const std::function<void(nlohmann::json&)>& change) {
    ASSERT_TRUE(idle());
    nlohmann::json a = account();
    change(a);
    std::ofstream(accountFile()) << a.dump();
  }
  static void passed(nlohmann::json& a, int round, int state, int star = 3) {
    a["advRoundDatas"][std::to_string(round)] = {{"round", round}, {"star", star}, {"score", 2000}, {"state", state}};
  }

  static inline std::filesystem::path root_;
  static inline nettest::DevServerProcess* server_ = nullptr;
};

}  // namespace roundstest
