#pragma once
// Shared fixture of the shell tests: a fresh engine, an empty data folder of
// its own (preference store, device identifier) and the built-in resources of
// the build (sample tables and sounds).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace shelltest {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The application object after its first frame (start has run).
  GameManager* startedGameManager();
  engine::PreferenceStore& store() { return engine::PreferenceStore::shared(); }
  // The store as it is on disk once this frame has ended (what survives the application being killed then).
  std::string onDisk(const std::string& key);
  void frame() { engine_->step(1.f / 60.f); }

  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::LogCapture log_;
};

}  // namespace shelltest
