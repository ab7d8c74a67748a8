/*
 * Runs the client's start-up against a local server process that the whole suite shares. The suite
 * set-up lays out one temporary folder with the served files, the publisher keys and a settings
 * file, then starts the server on it; each test adds a client data folder of its own and resets
 * the version list. Tests publish through the external publish tool, which writes into the same
 * channel folder, then start the client and step its frames. The client must be started before any
 * stepping, since stepping dereferences engine_.
 */
#include "StartupTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/LocalKeys.h"
#include "app/net/NSPomeloManager.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Device.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/patch/Patches.h"
#include "engine/platform/Permissions.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSLocalize.h"
#include "framework/data/NSTableReader.h"
#include "tests/support/GameServices.h"

namespace startuptest {
namespace fs = std::filesystem;

// The arguments pass through the shell unquoted, so paths and versions must hold no spaces or
// shell characters. Only standard output is returned, without its trailing line ends, so that a
// printed key can be used directly as a value.
std::string StartupTest::runTool(const std::string& args) {
  const std::string command = std::string(GAME_BINARY_DIR) + "/bin/publish " + args;
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) throw std::runtime_error("cannot run the publisher");
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  if (::pclose(p) != 0) throw std::runtime_error("the publisher failed: " + command);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void StartupTest::SetUpTestSuite() {
  // Without node, server_ stays null and SetUp skips each test.
  if (nettest::DevServerProcess::node().empty()) return;
  // The process id keeps test processes running at the same time apart; a leftover folder under a
  // reused id is cleared first.
  dir_ = fs::temp_directory_path() / ("app-startup-" + std::to_string(::getpid()));
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "root");
  fs::copy(nettest::DevServerProcess::sourceDir() + "/tools/devserver/files", dir_ / "root",
           fs::copy_options::recursive);
  // The publisher's key lives with the test; the client only gets the public half, as a setting.
  const std::string publicKey = runTool("pubkey --keys " + (dir_ / "keys").string());
  std::ifstream in(std::string(GAME_BINARY_DIR) + "/assets/Settings/deployment.json");
  nlohmann::json settings = nlohmann::json::parse(in);
  settings["publisherPublicKey"] = publicKey;
  settingsFile_ = (dir_ / "settings.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // server is given its path.
  std::ofstream(settingsFile_) << settings.dump(2);
  server_ = new nettest::DevServerProcess({(dir_ / "root").string(), (dir_ / "server").string(), settingsFile_});
}

void StartupTest::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
  if (!dir_.empty()) {
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

void StartupTest::SetUp() {
  if (!server_) GTEST_SKIP() << "node is not installed: the local server cannot run";
  static std::atomic<int> serial{0};
  // The counter gives each test a fresh folder (client-0, client-1), so no stored version carries
  // over, while restarts within one test keep theirs.
  dataDir_ = dir_ / ("client-" + std::to_string(serial++));
  fs::create_directories(dataDir_);
  // The channel folder outlives a test, so the list is reset here; archives already under updates
  // stay on disk.
  clearVersions();
  for (const char* f : {"ABList.txt", "ABList.txt.sig"}) fs::remove(channelDir() / f);
  engine::Settings::shared().loadFile(settingsFile_);
  engine::Paths::setDataDir(dataDir_.string());
  engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
  GameManager::downloadStallSeconds = 30.f;
}

void StartupTest::TearDown() {
  // The engine is destroyed before the paths are reset, so its destructor still sees this test's
  // folders.
  stopClient();
  engine::Paths::reset();
  engine::Patches::unloadAll();
}

void StartupTest::startClient(const std::string& configHost) {
  stopClient();
  // Capturing begins before the engine exists, so messages from its construction are included.
  log_ = std::make_unique<engine::LogCapture>();
  testsupport::resetGameServices();
  engine::Device::setSystemLanguage(engine::SystemLanguage::ChineseSimplified);
  engine::Permissions::shared().clear();
  engine_ = std::make_unique<engine::Engine>();
  AppScenes::registerAll();
  gm_ = GameManager::current();
  // The built-in configuration names the deployment's host; the test's server chose its own port.
  gm_->gameConfig = std::make_shared<NSGameConfig>(*gm_->gameConfig);
  gm_->gameConfig->serverHost = configHost.empty() ? "127.0.0.1:" + std::to_string(server_->http) : configHost;
  engine_->loadScene(static_cast<int>(NSSceneType::UpgradeApp));
}

void StartupTest::stopClient() {
  // Makes a second stop harmless: both startClient and TearDown call this without knowing whether
  // a client runs.
  if (!engine_) return;
  engine_.reset();
  gm_ = nullptr;
  testsupport::resetGameServices();
  log_.reset();
}

bool StartupTest::runUntil(const std::function<bool()>& done, double limitSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  // The condition is tested before the clock, so one that already holds needs no frame, and one
  // met by the last frame counts even if the limit has just passed.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    engine_->step(1.f / 60.f);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

bool StartupTest::reachScene(int scene, double limitSeconds) {
  return runUntil([&] { return engine_->activeScene() == scene; }, limitSeconds);
}

fs::path StartupTest::publish(const std::string& version, const std::map<std::string, std::string>& files) {
  const fs::path from = dir_ / ("update-" + version);
  // Publishing a version again starts from an empty folder, so files of the earlier call don't
  // slip into the archive.
  fs::remove_all(from);
  for (const auto& [name, content] : files) {
    fs::create_directories((from / name).parent_path());
    std::ofstream(from / name, std::ios::binary) << content;
  }
  runTool("release --keys " + (dir_ / "keys").string() + " --settings " + settingsFile_ + " --from " + from.string() +
          " --channel-dir " + channelDir().string() + " --version " + version +
          " --host 127.0.0.1:" + std::to_string(server_->http));
  return channelDir() / "updates" / (version + ".zip");
}

fs::path StartupTest::publishArchive(const std::string& version, const fs::path& archive) {
  runTool("release --keys " + (dir_ / "keys").string() + " --archive " + archive.string() + " --channel-dir " +
          channelDir().string() + " --version " + version + " --host 127.0.0.1:" + std::to_string(server_->http));
  return channelDir() / "updates" / (version + ".zip");
}

void StartupTest::listRow(const std::string& version, const std::string& host, const std::string& path,
                          std::int64_t size) {
  std::string v = version;
  std::replace(v.begin(), v.end(), '.', '\t');
  std::ofstream(channelDir() / "Version.txt", std::ios::app)
      << "99\t" << v << "\t" << host << "\t" << path << "\t" << path << "\t\t" << size << "\n";
  // The appended row changes the file's bytes, so the signature has to be made again after the
  // stream has closed.
  sign(channelDir() / "Version.txt");
}

void StartupTest::sign(const fs::path& file) {
  runTool("sign --keys " + (dir_ / "keys").string() + " " + file.string());
}

void StartupTest::clearVersions() {
  // Reads the list from the source tree, because the channel's copy is the one that tests change.
  std::ifstream in(nettest::DevServerProcess::sourceDir() + "/tools/devserver/files/dev/Version.txt");
  std::stringstream header;
  header << in.rdbuf();
  std::ofstream(channelDir() / "Version.txt") << header.str();
  sign(channelDir() / "Version.txt");
}

std::string StartupTest::storedVersion() const {
  engine::PreferenceStore fromFile(dataDir_.string());
  // The key of the version depends on the device identifier, so that is looked up first in the
  // same store.
  return fromFile.getString(LocalKeys::localVersion(fromFile.getString(LocalKeys::LocalDeviceUniqueIdentifier)));
}

}  // namespace startuptest
