// The single-player bot on one core: settled moves per wall second and
// simulated game seconds per wall and per process-CPU second over 10,000 settled moves (a new round
// from the next seed whenever a board has no move left), and the line search
// per call; and the HUD's share of a settled frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/ProcessCpu.h"
#include "engine/core/SceneObject.h"
#include "single/bot/SingleBot.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

namespace {

void BM_SingleBotSettledMoves(benchmark::State& state) {
  const long long target = state.range(0);
  // Frames of this many fixed steps: the per-frame work of the scene is shared by them.
  const int stepsPerFrame = static_cast<int>(state.range(1));
  for (auto _ : state) {
    long long moves = 0;
    double simulated = 0, wall = 0, cpu = 0;
    uint64_t seed = 1;
    while (moves < target) {
      singletest::SingleHarness h;
      singletest::SingleFixture f;
      f.steps = 1000000;
      f.bonusPr = 0.1f;
      h.startRound(f, seed);
      if (!h.runUntilIdle()) {
        state.SkipWithError("the fill did not end");
        return;
      }
      SingleBot bot(h.engine(), seed);
      bot.setFrameSeconds(singletest::kStep * static_cast<float>(stepsPerFrame));
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = benchsupport::processCpuSeconds();
      while (moves + bot.stats().moves < target && !bot.legalSwaps().empty())
        if (!bot.playOne()) {
          state.SkipWithError(bot.error().c_str());
          return;
        }
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      cpu += benchsupport::processCpuSeconds() - c0;
      moves += bot.stats().moves;
      simulated += bot.stats().seconds;
      ++seed;
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["rounds"] = static_cast<double>(seed - 1);
    state.counters["moves_per_wall_s"] = static_cast<double>(moves) / wall;
    state.counters["game_s_per_wall_s"] = simulated / wall;
    state.counters["game_s_per_cpu_s"] = simulated / cpu;
  }
}
BENCHMARK(BM_SingleBotSettledMoves)->Args({10000, 5})->Args({1000, 1})->Unit(benchmark::kSecond)->Iterations(1);

void BM_SingleLineSearch(benchmark::State& state) {
  singletest::SingleHarness h;
  singletest::SingleFixture f;
  h.startRound(f, 3);
  h.runUntilIdle();
  SingleGameManager& gm = h.gm();
  std::vector<SingleCap*> caps;
  for (auto& e : gm.saveData->capDic.entries()) caps.push_back(e.value.get());
  size_t i = 0;
  for (auto _ : state) {
    auto r = gm.findhSameCapsByTargetCap(caps[i], gm.saveData->capDic);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % caps.size();
  }
}
BENCHMARK(BM_SingleLineSearch);

// One frame of a settled single-player board with the HUD shown but nothing to change (1), and with
// the HUD's labels and hint button switched off (0): the HUD's share of a settled frame.
void BM_SingleFrameWithHud(benchmark::State& state) {
  singletest::SingleHarness h;
  singletest::SingleFixture f;
  h.startRound(f, 3);
  if (!h.runUntilIdle()) {
    state.SkipWithError("the fill did not end");
    return;
  }
  h.steps(120);  // past the moves count
  if (state.range(0) == 0)
    for (const char* name : {"SingleGameLevelText", "SingleScoreText", "SingleProgressBar", "SinglePossibleMovesText",
                             "SingleTimeText", "SingleStepsBar", "BtnSingleHint"})
      if (engine::SceneObject* o = engine::SceneObject::find(name)) o->setActive(false);
  for (auto _ : state) h.engine().step(singletest::kStep);
}
BENCHMARK(BM_SingleFrameWithHud)->Arg(1)->Arg(0);

}  // namespace
