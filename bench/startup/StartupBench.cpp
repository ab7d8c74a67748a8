// Wall time of a client start, headless, against the local server with no
// update to install: from a fresh engine and application object through the
// update scene and the login to the lobby scene. Frames are stepped back to
// back; the counters split the time into frames and the share spent waiting
// for the server (frames in which a request or fetch was outstanding).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSLocalize.h"
#include "framework/data/NSTableReader.h"
#include "tests/engine/net/DevServerProcess.h"

namespace fs = std::filesystem;

namespace {

// Times a client from a new engine to a lobby scene, against one server process that all runs
// share. Fixture copies the server's files into a folder of its own and starts the server on them;
// at the end it stops the server before deleting the folder it works in. Each iteration first
// picks a data folder and resets process-wide state off the clock, then steps frames until a lobby
// is active, starting the login on the way.
struct Fixture {
  fs::path dir;
  std::unique_ptr<nettest::DevServerProcess> server;
  Fixture() {
    dir = fs::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since the copy below fails on
    // files that already exist.
    fs::remove_all(dir);
    fs::create_directories(dir / "root");
    fs::copy(nettest::DevServerProcess::sourceDir() + "/tools/devserver/files", dir / "root",
             fs::copy_options::recursive);
    const std::string settings = std::string(GAME_BINARY_DIR) + "/assets/Settings/deployment.json";
    server = std::make_unique<nettest::DevServerProcess>(
        nettest::DevServerProcess::Options{(dir / "root").string(), (dir / "server").string(), settings});
    engine::Settings::shared().loadFile(settings);
    engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
  }
  ~Fixture() {
    server.reset();
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

bool isLobby(int scene) {
  return scene == static_cast<int>(NSSceneType::Community) || scene == static_cast<int>(NSSceneType::SingleCommunity) ||
         scene == static_cast<int>(NSSceneType::PuzzleCommunity);
}

void BM_StartToLobby(benchmark::State& state) {
  // Static because the library may call this function several times per argument; the server is
  // started only once.
  static Fixture fixture;
  const bool secondStart = state.range(0) == 1;
  engine::LogCapture quiet;  // keeps the log lines of every start out of the figures' output
  int run = 0;
  double frames = 0, waitingFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Second starts all return to client-0, while first starts count from client-1 and so never
    // touch that folder.
    const fs::path data = fixture.dir / ("client-" + std::to_string(secondStart ? 0 : ++run));
    fs::create_directories(data);
    engine::Paths::setDataDir(data.string());
    // These stores and caches outlive an engine. Without the resets, an iteration would begin with
    // what the previous one had loaded.
    engine::PreferenceStore::resetShared();
    engine::Device::reset();
    engine::Resources::shared().clear();
    NSTableReader::ReleaseAllCache();
    NSLocalize::resetTables();
    NSStatusCode::resetCache();
    NSGameManager::resetStatics();
    GameManager::resetForTests();
    state.ResumeTiming();

    auto engine = std::make_unique<engine::Engine>();
    AppScenes::registerAll();
    GameManager* gm = GameManager::current();
    // The config is held by a shared pointer, so it is copied before the host is changed; other
    // holders of the old object keep their values.
    gm->gameConfig = std::make_shared<NSGameConfig>(*gm->gameConfig);
    gm->gameConfig->serverHost = "127.0.0.1:" + std::to_string(fixture.server->http);
    engine->loadScene(static_cast<int>(NSSceneType::UpgradeApp));
    bool loginStarted = false;
    // A wall-clock limit, because the number of frames stepped while waiting for a reply depends
    // on the machine's speed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!isLobby(engine->activeScene())) {
      if (std::chrono::steady_clock::now() > end) {
        state.SkipWithError("the lobby was not reached within 20 s");
        break;
      }
      // The logon scene can stay active for many frames, and the flag keeps each of them from
      // starting another login.
      if (!loginStarted && engine->activeScene() == static_cast<int>(NSSceneType::Logon)) {
        loginStarted = true;
        gm->loginToServer();
      }
      // Tested before the step, so a frame is classed by what was outstanding when it began.
      if (engine::HttpClient::shared().active() > 0 || gm->isLogining) ++waitingFrames;
      ++frames;
      engine->step(1.f / 60.f);
    }

    state.PauseTiming();
    engine.reset();
    GameManager::resetForTests();
    NSGameManager::resetStatics();
    engine::PreferenceStore::resetShared();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  // A share of frames, not of seconds: 30 waiting frames out of 120 give 0.25.
  state.counters["waiting_share"] = frames > 0 ? waitingFrames / frames : 0;
}
// Real time is used because waiting for the server takes hardly any CPU time of this process.
BENCHMARK(BM_StartToLobby)->Arg(0)->Arg(1)->ArgName("second_start")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
