// The arcade loop headless against the local server: play on the arcade lobby
// board, the start board's new game and the token flight, a 60 s timed round
// played by the board bot, the time-up banner, the score board with its
// upload, OK, and the arcade lobby board reopened with its open-time task
// done. Every iteration plays a new account (a play is spent); its login is
// not timed. Reported: wall time per loop and simulated seconds per wall
// second and per process-CPU second (the prescribed waits included).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "bench/support/ProcessCpu.h"
#include "board/bot/BoardBot.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "rounds/activity/BoardActivityArcadeRound.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/rounds/support/ActivityLoop.h"
#include "tests/rounds/support/RoundLoop.h"

namespace fs = std::filesystem;

namespace {

struct Server {
  fs::path dir;
  std::unique_ptr<nettest::DevServerProcess> process;
  Server() {
    dir = fs::temp_directory_path() / ("bench-arcadeloop-" + std::to_string(::getpid()));
    fs::create_directories(dir / "root");
    process = std::make_unique<nettest::DevServerProcess>(nettest::DevServerProcess::Options{
        (dir / "root").string(), (dir / "data").string(), GAME_SOURCE_DIR "/assets/Settings/deployment.json"});
  }
  ~Server() {
    process.reset();
    fs::remove_all(dir);
  }
};

// A new player's application on the adventure lobby with the arcade board open.
struct Client {
  std::unique_ptr<engine::Engine> engine;
  GameManager* gm = nullptr;
  std::unique_ptr<roundloop::RoundLoop> loop;
  std::unique_ptr<activityloop::ActivityLoop> activity;

  Client(const Server& server, int account) {
    const fs::path data = server.dir / ("client-" + std::to_string(account));
    fs::create_directories(data);
    engine::Paths::setDataDir(data.string());
    engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
    engine::Settings::shared().loadFile(GAME_BINARY_DIR "/assets/Settings/deployment.json");
    engine::Device::setScreenSize(960, 640);
    engine::EventSystem::shared().reset();
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    GameManager::resetForTests();
    engine = std::make_unique<engine::Engine>();
    engine->setFixedDeltaTime(roundloop::RoundLoop::Step);
    gm = GameManager::current();
    AppScenes::registerAll();
    loop = std::make_unique<roundloop::RoundLoop>(*engine, gm);
    activity = std::make_unique<activityloop::ActivityLoop>(*loop, gm);
    loop->frame();
    if (!loop->login(server.process->gate, "bench-arcadeloop-" + std::to_string(account)))
      throw std::runtime_error("login failed");
    gm->LoadSceneLevel(NSSceneType::Community);
    loop->frame();
    if (!activity->openArcade()) throw std::runtime_error("the arcade board did not open");
  }
};

void BM_ArcadeLoop(benchmark::State& state) {
  Server server;
  int account = 0;
  double simulated = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Client client(server, ++account);
    activityloop::ActivityLoop& activity = *client.activity;
    roundloop::RoundLoop& loop = *client.loop;
    const double before = loop.simulatedSeconds();
    const double c0 = benchsupport::processCpuSeconds();
    state.ResumeTiming();

    BoardBot bot(*client.engine, static_cast<uint64_t>(account));
    bool ok = activity.startArcade(0) && activity.playArcade(bot);
    BoardActivityArcadeRoundScore* score = ok ? activity.arcadeScore() : nullptr;
    if (score) score->okButton_->press();
    ok = score && activity.arcadeBoard() != nullptr;
    if (!ok) {
      state.SkipWithError("the arcade loop did not come back to the arcade board");
      break;
    }
    state.PauseTiming();
    cpu += benchsupport::processCpuSeconds() - c0;
    simulated += loop.simulatedSeconds() - before;
    state.ResumeTiming();
  }
  state.counters["simulated_s_per_loop"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(cpu > 0 ? simulated / cpu : 0);
}
BENCHMARK(BM_ArcadeLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
