// The single board's moves count (every colour cap against every colour
// neighbour in all six directions, no stop after a counted swap) on full boards
// of colour caps only, where it makes the most trial swaps: 60 caps, every pair
// of neighbours tried from both ends. "trials" is the number of trial swaps a
// count makes, "moves" the swaps it counted, and "frame_pct" one count's time
// as a share of a 60 fps frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

namespace {

long long trialsOf(SingleGameManager& gm) {
  long long n = 0;
  for (const auto& e : gm.saveData->capDic.entries()) {
    SingleCap* o = e.value.get();
    if (!o || static_cast<int>(o->type) >= 200) continue;
    for (int d = 0; d < 6; ++d)
      if (SingleCap* t = gm.capByCap(o, static_cast<CapDirection>(d)); t && static_cast<int>(t->type) < 200) ++n;
  }
  return n;
}

// Board 0: four colours laid without a line (few counted swaps); board 1: the fill of seven
// colours from a seed, settled (many counted swaps).
void BM_SingleCountMovesLeft(benchmark::State& state) {
  singletest::SingleHarness h;
  singletest::SingleFixture f;
  h.startRound(f, 17);
  if (!h.runUntilIdle()) {
    state.SkipWithError("the fill did not end");
    return;
  }
  SingleGameManager& gm = h.gm();
  if (state.range(0) == 0) h.lay({});
  const long long trials = trialsOf(gm);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    gm.startTask(gm.countMovesLeft());
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(gm.possibleMoves);
    seconds += std::chrono::duration<double>(t1 - t0).count();
  }
  const double perCount = seconds / static_cast<double>(state.iterations());
  state.counters["trials"] = static_cast<double>(trials);
  state.counters["moves"] = gm.possibleMoves;
  state.counters["frame_pct"] = perCount / (1.0 / 60.0) * 100.0;
}
BENCHMARK(BM_SingleCountMovesLeft)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
