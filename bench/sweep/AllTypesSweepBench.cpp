// The sweep over all 37 round types, ten seeds each, headless on one core: per
// type the simulated game seconds per wall second, and the wall time of the
// whole sweep.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "support/SweepRunner.h"

namespace {

void BM_SweepAllTypes(benchmark::State& state) {
  const int seeds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::map<int, std::pair<double, double>> perType;  // type → simulated, wall seconds
    double wall = 0;
    for (int round : boardtest::sweepRounds())
      for (int seed = 1; seed <= seeds; ++seed) {
        const boardtest::SweepResult r = boardtest::playSweepRound(round, static_cast<uint64_t>(seed));
        if (!r.ok) {
          state.SkipWithError((std::to_string(round) + ": " + r.error).c_str());
          return;
        }
        perType[r.roundType].first += r.simulatedSeconds;
        perType[r.roundType].second += r.wallSeconds;
        wall += r.wallSeconds;
      }
    double slowest = 1e300;
    for (const auto& [type, t] : perType) {
      const double speed = t.second > 0 ? t.first / t.second : 0;
      state.counters["type" + std::to_string(type)] = speed;
      slowest = std::min(slowest, speed);
    }
    state.counters["slowest_x_real_time"] = slowest;
    state.counters["sweep_wall_s"] = wall;
  }
}
BENCHMARK(BM_SweepAllTypes)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
