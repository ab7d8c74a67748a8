// Filling a board headless: from the round's set-up (startGame) to the end of
// the fill (onAddCapsEnd), on 0.02 s fixed steps. The engine, the scene's
// objects and the fixture tables are made outside the timing. Reports the
// simulated seconds per wall second ("sim_per_wall") and per process-CPU second
// ("sim_per_cpu") next to the time per fill.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/ProcessCpu.h"
#include "board/CoreGameManager.h"
#include "support/BoardHarness.h"

namespace {
void BM_FillBoard(benchmark::State& state) {
  boardtest::RoundFixture f;
  f.bonusPr = 0.05f;
  uint64_t seed = 1;
  double simulated = 0, wall = 0, cpu = 0;
  std::unique_ptr<boardtest::BoardHarness> h;
  for (auto _ : state) {
    state.PauseTiming();
    h.reset();
    h = std::make_unique<boardtest::BoardHarness>();
    h->prepareRound(f, seed++);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = benchsupport::processCpuSeconds();
    h->gm().startGame();
    int steps = 0;
    while (!h->gm().onAddCapsEndExed && steps < 1000) {
      h->steps(1);
      ++steps;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += benchsupport::processCpuSeconds() - c0;
    simulated += steps * boardtest::kStep;
    if (!h->gm().onAddCapsEndExed) state.SkipWithError("the fill did not end");
  }
  h.reset();
  state.counters["sim_seconds_per_fill"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["sim_per_wall"] = benchmark::Counter(wall > 0 ? simulated / wall : 0);
  state.counters["sim_per_cpu"] = benchmark::Counter(cpu > 0 ? simulated / cpu : 0);
}
BENCHMARK(BM_FillBoard)->Unit(benchmark::kMillisecond);
}  // namespace
