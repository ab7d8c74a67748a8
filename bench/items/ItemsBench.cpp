// The board items headless: the per-frame cost of a settled board with an item
// on every cell (ice under every piece, and one kind of lock over it), against
// the same board without items; and the bot over rounds 129 (random locks, one
// lock more per move) and 132 (hackers spreading), reporting simulated game
// seconds per wall second and per process-CPU second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "bench/support/ProcessCpu.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemBase.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

namespace {

// One frame of a settled board; with `lockKind` set every cell carries an ice item and that lock.
void BM_FrameWithItems(benchmark::State& state) {
  const auto lockKind = static_cast<RoundItemType>(state.range(0));
  boardtest::MoveBoard b;
  b.lay({});
  int items = 0;
  if (lockKind != RoundItemType::None) {
    for (const std::string& key : b.h.keys()) {
      const CapPosition cell = b.gm.saveData->capDic.find(key)->get()->pos;
      b.gm.createRoundItem(RoundItemType::RoundItemIce, cell);
      b.gm.createRoundItem(lockKind, cell);
      items += 2;
    }
  }
  b.h.steps(2);
  for (auto _ : state) b.h.engine().step(boardtest::kStep);
  state.counters["items"] = items;
}
BENCHMARK(BM_FrameWithItems)
    ->Arg(static_cast<int>(RoundItemType::None))
    ->Arg(static_cast<int>(RoundItemType::RoundItemLock))
    ->Arg(static_cast<int>(RoundItemType::RoundItemLockCap))
    ->Arg(static_cast<int>(RoundItemType::RoundItemLockLayer3))
    ->Unit(benchmark::kMicrosecond);

// Whole rounds of a sample round over seeds, by the bot.
void BM_BotItemRounds(benchmark::State& state) {
  const int round = static_cast<int>(state.range(0));
  const int rounds = static_cast<int>(state.range(1));
  for (auto _ : state) {
    double simulated = 0, wall = 0, cpu = 0;
    int ended = 0;
    for (int seed = 1; seed <= rounds; ++seed) {
      boardtest::BoardHarness h;
      boardtest::useBoardScreen();
      BoardRandom::seed(static_cast<uint64_t>(seed * 17 + round));
      BoardServices::setGameRound(round);
      CoreGameManager& gm = h.buildScene();
      GameManager::current()->playerData = std::make_shared<PlayerData>();
      gm.startGame();
      if (!h.runUntilIdle(3000)) {
        state.SkipWithError("the fill did not end");
        return;
      }
      BoardBot bot(h.engine(), static_cast<uint64_t>(seed));
      BoardBot::RoundScript script;
      BoardBot::RoundReport report;
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = benchsupport::processCpuSeconds();
      const bool ok = bot.playRound(script, report);
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      cpu += benchsupport::processCpuSeconds() - c0;
      simulated += bot.stats().seconds;
      if (ok) ++ended;
    }
    state.counters["rounds_ended"] = ended;
    state.counters["game_s_per_wall_s"] = simulated / wall;
    state.counters["game_s_per_cpu_s"] = simulated / cpu;
  }
}
BENCHMARK(BM_BotItemRounds)->Args({129, 10})->Args({132, 10})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
