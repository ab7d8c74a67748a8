// One headless frame of the adventure lobby with nothing moving: the round map,
// the counters and the lobby buttons built, their first frames and the
// lobby's own requests behind them, then frames where nothing changes. The
// figure is the engine's work per frame (no drawing headless).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/ui/EventSystem.h"
#include "framework/data/NSGameManager.h"
#include "tests/support/GameServices.h"

namespace fs = std::filesystem;

namespace {

void BM_IdleLobbyFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("bench_lobby_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  engine::Paths::setDataDir(data.string());
  engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
  engine::Settings::shared().loadFile(GAME_BINARY_DIR "/assets/Settings/deployment.json");
  engine::Log::setConsoleLevel(engine::LogLevel::Error);
  engine::Device::setScreenSize(960, 640);
  engine::EventSystem::shared().reset();
  {
    testsupport::resetGameServices();
    engine::Device::setSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    engine::Engine engine;
    GameManager* gm = GameManager::current();
    AppScenes::registerAll();
    auto player = std::make_shared<PlayerData>();
    player->round = 3;
    player->energy = 25;
    for (int r = 1; r <= 3; ++r) {
      auto d = std::make_shared<RoundData>();
      d->round = r;
      d->state = RoundState::Collected;
      d->star = 3;
      d->score = 1500.f;
      player->serverRoundDatas[r] = d;
    }
    gm->playerData = player;
    gm->LoadSceneLevel(NSSceneType::Community);
    // Long enough for the map's build, the counters' flights and every fade to end.
    for (int i = 0; i < 600; ++i) engine.step(1.f / 60.f);
    for (auto _ : state) engine.step(1.f / 60.f);
    size_t components = 0;
    for (engine::SceneObject* root : engine.roots())
      components += root->getComponentsInChildren<engine::Component>(true).size();
    state.counters["objects"] = static_cast<double>(engine.objectCount());
    state.counters["components"] = static_cast<double>(components);
  }
  testsupport::resetGameServices();
  engine::SceneRegistry::shared().clear();
  engine::Paths::reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
