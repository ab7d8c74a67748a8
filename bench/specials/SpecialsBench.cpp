// The bot with the specials first on the showcase round 140 and the blocker
// round 117, whole rounds headless on one core: simulated game seconds per wall
// second and per process-CPU second; and the wall time of one special's tap, from the tap to the settled board.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "bench/support/ProcessCpu.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/CoreGameManager.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

namespace {
struct Round {
  boardtest::BoardHarness h;
  CoreGameManager* gm = nullptr;
  bool ready = false;
  Round(int round, uint64_t seed) {
    boardtest::useBoardScreen();
    BoardRandom::seed(seed);
    BoardServices::setGameRound(round);
    gm = &h.buildScene();
    GameManager::current()->playerData = std::make_shared<PlayerData>();
    gm->startGame();
    ready = gm->setupError().empty() && h.runUntilIdle(3000);
  }
};

void BM_SpecialsFirstWholeRounds(benchmark::State& state) {
  const int round = static_cast<int>(state.range(0));
  double simulated = 0, wall = 0, cpu = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Round r(round, seed);
    if (!r.ready) {
      state.SkipWithError("the round did not start");
      return;
    }
    BoardBot bot(r.h.engine(), seed++);
    bot.setPolicy(BoardBot::Policy::SpecialsFirst);
    BoardBot::RoundScript script;
    BoardBot::RoundReport report;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = benchsupport::processCpuSeconds();
    if (!bot.playRound(script, report)) {
      state.SkipWithError(bot.error().c_str());
      return;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += benchsupport::processCpuSeconds() - c0;
    simulated += bot.stats().seconds;
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
  state.counters["game_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
}
BENCHMARK(BM_SpecialsFirstWholeRounds)->Arg(140)->Arg(117)->Unit(benchmark::kMillisecond)->Iterations(5);

// One tap of a special on the showcase board, from the tap to the settled board.
void BM_OneSpecialTap(benchmark::State& state) {
  uint64_t seed = 1;
  double taps = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Round r(140, seed);
    BoardBot bot(r.h.engine(), seed++);
    std::vector<CapPosition> cells = r.ready ? bot.specialCells() : std::vector<CapPosition>{};
    state.ResumeTiming();
    if (cells.empty()) continue;
    const auto t0 = std::chrono::steady_clock::now();
    if (!bot.playTap(cells.front())) {
      state.SkipWithError(bot.error().c_str());
      return;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    taps += 1;
  }
  state.counters["ms_per_tap"] = taps > 0 ? 1000.0 * wall / taps : 0;
}
BENCHMARK(BM_OneSpecialTap)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
