// A whole 20-round classic run with its four bonus rounds, played headless
// across the scene loads of every round: simulated game seconds per wall
// second. The headless player makes every move of the classic rounds through
// the pointer, and turns up every pair of each bonus round.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "bench/support/ProcessCpu.h"
#include "board/BoardRandom.h"
#include "engine/core/SceneLoad.h"
#include "framework/data/NSGameManager.h"
#include "single/bot/SingleBot.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleRun.h"

namespace {

void BM_SingleClassicRun(benchmark::State& state) {
  // Frames of this many fixed steps: the per-frame work of the scene is shared by them.
  const float frame = singletest::kStep * static_cast<float>(state.range(0));
  for (auto _ : state) {
    singletest::SingleHarness h;
    AppScenes::registerAll();
    singletest::loadRunTables(20);
    BoardRandom::seed(7);
    singletest::handOver(1, SingleRoundType::Classic, SingleGameMode::Single);
    singletest::SingleRunDriver run(h.engine(), frame);
    SingleBot bot(h.engine(), 7);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = benchsupport::processCpuSeconds();
    h.engine().loadScene(static_cast<int>(NSSceneType::SingleGame));
    int rounds = 0, bonusRounds = 0, moves = 0;
    SingleGameManager* gm = run.waitForRound();
    while (gm) {
      if (gm->isMemoryRound()) {
        int pairs = 0;
        if (!run.playBonusRound(gm, pairs)) {
          state.SkipWithError("a bonus round was not cleared");
          break;
        }
        moves += pairs;
        ++bonusRounds;
      } else {
        singletest::RoundEnd end;
        if (!run.playRound(gm, bot, end)) {
          state.SkipWithError("a classic round was not won");
          break;
        }
        moves += end.moves;
        if (++rounds == 20) break;
      }
      gm = run.waitForRound(gm, 20000);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = benchsupport::processCpuSeconds() - c0;
    if (rounds != 20) {
      state.SkipWithError("the run did not reach its last round");
      break;
    }
    state.counters["rounds"] = rounds;
    state.counters["bonus_rounds"] = bonusRounds;
    state.counters["moves"] = moves;
    state.counters["game_s"] = run.seconds();
    state.counters["game_s_per_wall_s"] = run.seconds() / wall;
    state.counters["game_s_per_cpu_s"] = run.seconds() / cpu;
    engine::SceneRegistry::shared().clear();
  }
}
BENCHMARK(BM_SingleClassicRun)->Arg(1)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
