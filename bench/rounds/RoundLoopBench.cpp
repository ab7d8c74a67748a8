// The adventure round loop headless against the local server: from new game on
// round 1's start board through the round won by the board bot, the goal
// banner, the result board's upload and next round, to round 2's start board
// on the rebuilt map. Every iteration plays a new account (a start costs
// energy); its login is not timed. Reported: wall time per loop and simulated
// seconds per wall second (the prescribed waits included).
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
#include "rounds/banners/RoundBanners.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/start/BoardRoundNewOrOld.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/rounds/support/RoundLoop.h"

namespace fs = std::filesystem;

namespace {

struct Server {
  fs::path dir;
  std::unique_ptr<nettest::DevServerProcess> process;
  Server() {
    dir = fs::temp_directory_path() / ("bench-roundloop-" + std::to_string(::getpid()));
    fs::create_directories(dir / "root");
    process = std::make_unique<nettest::DevServerProcess>(nettest::DevServerProcess::Options{
        (dir / "root").string(), (dir / "data").string(), GAME_SOURCE_DIR "/assets/Settings/deployment.json"});
  }
  ~Server() {
    process.reset();
    fs::remove_all(dir);
  }
};

// A new player's application on the adventure lobby, logged in at the local server.
struct Client {
  std::unique_ptr<engine::Engine> engine;
  GameManager* gm = nullptr;
  std::unique_ptr<roundloop::RoundLoop> loop;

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
    loop->frame();
    if (!loop->login(server.process->gate, "bench-roundloop-" + std::to_string(account)))
      throw std::runtime_error("login failed");
    gm->LoadSceneLevel(NSSceneType::Community);
    loop->frame();
  }
};

void BM_RoundLoop(benchmark::State& state) {
  Server server;
  int account = 0;
  double simulated = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Client client(server, ++account);
    roundloop::RoundLoop& loop = *client.loop;
    const double before = loop.simulatedSeconds();
    const double c0 = benchsupport::processCpuSeconds();
    state.ResumeTiming();

    bool ok = loop.startRound(1);
    BoardBot bot(*client.engine, static_cast<uint64_t>(account));
    ok = ok && loop.playUntilEnd(bot) && loop.find<BoardRoundGoal>();
    BoardRoundOver* over = nullptr;
    ok = ok && loop.untilReply([&] {
      over = loop.find<BoardRoundOver>();
      return over && !over->isExeCheck && over->nextRoundButton_ && over->nextRoundButton_->object().activeSelf();
    });
    if (ok) over->nextRoundButton_->press();
    ok = ok && loop.until([&] { return loop.find<BoardRoundNewOrOld>() != nullptr; }, 5.f);
    if (!ok) {
      state.SkipWithError("the round loop did not reach the next start board");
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
BENCHMARK(BM_RoundLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
