#pragma once
// The start-up against the local server: a devserver child process serving a
// channel folder of the test's own (seeded from tools/devserver/files), a
// publisher key pair and a settings file that trusts it, a data folder of the
// client's own, and the engine with the application's scenes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/net/DevServerProcess.h"

namespace startuptest {

class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A new run of the client on the same data folder: engine, application object, scene 0.
  // `configHost` empty: the local server.
  void startClient(const std::string& configHost = {});
  void stopClient();
  // Steps frames (with a short real pause, as the server answers in real time) until `done`;
  // false when `limitSeconds` of wall time ran out.
  bool runUntil(const std::function<bool()>& done, double limitSeconds = 20.0);
  bool reachScene(int scene, double limitSeconds = 20.0);
  int activeScene() const { return engine_ ? engine_->activeScene() : -1; }

  // Publishes `files` (name -> content) as update `version` of the channel; answers the archive path.
  std::filesystem::path publish(const std::string& version, const std::map<std::string, std::string>& files);
  // Publishes the prepared archive `archive` as it is as update `version`; answers the channel's copy.
  std::filesystem::path publishArchive(const std::string& version, const std::filesystem::path& archive);
  // Adds a row to the channel's version list by hand and signs the list again.
  static void listRow(const std::string& version, const std::string& host, const std::string& path, std::int64_t size);
  // Signs a file of the channel folder with the publisher key.
  static void sign(const std::filesystem::path& file);
  static std::filesystem::path channelDir() { return dir_ / "root" / "dev"; }
  // Forgets every published version (a header-only version list, signed).
  static void clearVersions();
  std::string storedVersion() const;

  static std::string runTool(const std::string& args);

  static inline std::filesystem::path dir_;
  static inline std::string settingsFile_;
  static inline nettest::DevServerProcess* server_ = nullptr;

  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  GameManager* gm_ = nullptr;
  std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace startuptest
