// The sweep over all 37 round types, ten seeds each, headless on one core: per
// type the simulated game seconds per wall second ("typeN") and per process-CPU
// second ("cpu_typeN"), the slowest type by each, and the wall time of the whole
// sweep. The wall span is the runner's (set-up and play); the CPU span around
// the runner's call also holds the round's teardown, so it reads a little lower.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/support/ProcessCpu.h"
#include "support/SweepRunner.h"

namespace {

void BM_SweepAllTypes(benchmark::State& state) {
  const int seeds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    struct Seconds {
      double simulated = 0, wall = 0, cpu = 0;
    };
    std::map<int, Seconds> perType;
    double wall = 0;
    for (int round : boardtest::sweepRounds())
      for (int seed = 1; seed <= seeds; ++seed) {
        const double c0 = benchsupport::processCpuSeconds();
        const boardtest::SweepResult r = boardtest::playSweepRound(round, static_cast<uint64_t>(seed));
        const double cpu = benchsupport::processCpuSeconds() - c0;
        if (!r.ok) {
          state.SkipWithError((std::to_string(round) + ": " + r.error).c_str());
          return;
        }
        Seconds& t = perType[r.roundType];
        t.simulated += r.simulatedSeconds;
        t.wall += r.wallSeconds;
        t.cpu += cpu;
        wall += r.wallSeconds;
      }
    double slowest = 1e300, slowestCpu = 1e300;
    for (const auto& [type, t] : perType) {
      const double speed = t.wall > 0 ? t.simulated / t.wall : 0;
      const double cpuSpeed = t.cpu > 0 ? t.simulated / t.cpu : 0;
      state.counters["type" + std::to_string(type)] = speed;
      state.counters["cpu_type" + std::to_string(type)] = cpuSpeed;
      slowest = std::min(slowest, speed);
      slowestCpu = std::min(slowestCpu, cpuSpeed);
    }
    state.counters["slowest_x_real_time"] = slowest;
    state.counters["slowest_x_cpu_time"] = slowestCpu;
    state.counters["sweep_wall_s"] = wall;
  }
}
BENCHMARK(BM_SweepAllTypes)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
