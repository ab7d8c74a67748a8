#pragma once
// Shared fixture of the lobby's board tests: the application fixture of the
// shell tests with the build's own scenes (the logon scene shows the login
// board) and a scriptable native bridge that records the game's calls.
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/AppScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/NativeBridge.h"
#include "engine/resources/Assets.h"
#include "tests/app/errors/AppTestSupport.h"

namespace lobbytest {

class LobbyTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::ScriptedNativeBridge>();
    bridge_ = owned.get();
    engine::NativeBridge::install(std::move(owned));
    AppTest::SetUp();
    AppScenes::registerAll();
  }
  void TearDown() override {
    AppTest::TearDown();
    engine::NativeBridge::setReceiver({});
    engine::NativeBridge::install(nullptr);
    engine::MainThreadQueue::shared().drain();
  }

  // Loads scene `n` and lets its boards start.
  void enterScene(int n) {
    engine_->loadScene(n);
    frame();
    frame();
  }
  // How often the native entry point was called.
  int nativeCalls(const std::string& entryPoint) const {
    int n = 0;
    for (const auto& c : bridge_->calls()) n += c.entryPoint == entryPoint;
    return n;
  }
  // The sounds the effect channels are playing.
  std::vector<std::string> playingEffects() const {
    std::vector<std::string> paths;
    for (engine::AudioSource* s : gm_->effectSources())
      if (s && s->isPlaying() && s->clip()) paths.push_back(s->clip()->path);
    return paths;
  }
  int boardRequests(const std::string& name) const {
    int n = 0;
    for (const auto& r : gm_->boardRequests()) n += r.typeName == name;
    return n;
  }

  engine::ScriptedNativeBridge* bridge_ = nullptr;
};

}  // namespace lobbytest
