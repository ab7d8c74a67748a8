/*
 * Prepares and clears the surroundings of a shell test. SetUp makes an empty data folder and sets
 * the paths before it resets the game services and creates the engine. TearDown goes the other
 * way: the engine is destroyed first and the folder is deleted last. The helpers step one frame to
 * get a started application object, or read a key back from disk.
 */
#include "ShellTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/core/Device.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSLocalize.h"
#include "framework/data/NSTableReader.h"
#include "tests/support/GameServices.h"

namespace shelltest {
namespace fs = std::filesystem;

void ShellTest::SetUp() {
  static std::atomic<int> serial{0};
  // The process id keeps test processes running side by side apart, and the serial does so for
  // tests within one process.
  dataDir_ = (fs::path(::testing::TempDir()) / ("shell_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                 .string();
  fs::remove_all(dataDir_);
  fs::create_directories(dataDir_);
  engine::Paths::setDataDir(dataDir_);
  engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
  testsupport::resetGameServices();
  engine::Device::setSystemLanguage(engine::SystemLanguage::ChineseSimplified);
  engine_ = std::make_unique<engine::Engine>();
}

void ShellTest::TearDown() {
  engine_.reset();
  testsupport::resetGameServices();
  engine::Paths::reset();
  std::error_code ec;
  // With an error code passed in, a failed deletion does not throw out of TearDown.
  fs::remove_all(dataDir_, ec);
}

GameManager* ShellTest::startedGameManager() {
  GameManager* gm = GameManager::current();
  frame();
  return gm;
}

std::string ShellTest::onDisk(const std::string& key) {
  // What this frame saved is written when it ends.
  store().endFrame();
  store().waitForWrites();
  // A second store opened on the same folder reads the written file, not the values the shared
  // store holds in memory.
  engine::PreferenceStore fromFile(dataDir_);
  return fromFile.getString(key);
}

}  // namespace shelltest
