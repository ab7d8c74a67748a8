// Whole rounds of sample round 100 played by the headless bot on one core,
// from the fill to the end board, the end boards answered by script: rounds
// and simulated game seconds per wall second; and the HUD's share of a frame,
// from the same rounds played with the HUD switched off.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "bench/support/ProcessCpu.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

namespace {
constexpr int kSampleRound = 100;

struct Totals {
  long long rounds = 0;
  long long frames = 0;
  double simulated = 0;
  double wall = 0;
  double cpu = 0;
  double playWall = 0;  // from the end of the fill to the end board
  double played = 0;
};

// Plays `rounds` whole rounds from consecutive seeds; false (with the reason set) on a failed check.
bool playRounds(int rounds, int stepsPerFrame, bool hud, Totals& t, std::string& error) {
  for (int i = 0; i < rounds; ++i) {
    const uint64_t seed = static_cast<uint64_t>(i) + 1;
    boardtest::BoardHarness h;
    boardtest::useBoardScreen();
    BoardRandom::seed(seed);
    BoardServices::setGameRound(kSampleRound);
    CoreGameManager& gm = h.buildScene();
    GameManager::current()->playerData = std::make_shared<PlayerData>();
    if (!hud)
      if (engine::SceneObject* o = engine::SceneObject::find("HUD")) o->setActive(false);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = benchsupport::processCpuSeconds();
    gm.startGame();
    if (!h.runUntilIdle(3000)) {
      error = "the fill did not end";
      return false;
    }
    const auto t1 = std::chrono::steady_clock::now();
    BoardBot bot(h.engine(), seed);
    bot.setFrameSeconds(boardtest::kStep * static_cast<float>(stepsPerFrame));
    BoardBot::RoundScript script;
    BoardBot::RoundReport report;
    if (!bot.playRound(script, report) && !report.onlySpecialsLeft) {
      error = bot.error();
      return false;
    }
    const auto t2 = std::chrono::steady_clock::now();
    t.wall += std::chrono::duration<double>(t2 - t0).count();
    t.cpu += benchsupport::processCpuSeconds() - c0;
    t.playWall += std::chrono::duration<double>(t2 - t1).count();
    t.played += bot.stats().seconds;
    t.simulated += bot.stats().seconds + 1.2;  // the fill's 1.2 s
    t.frames += static_cast<long long>(bot.stats().seconds / bot.frameSeconds()) + 60;
    ++t.rounds;
  }
  return true;
}

void BM_BotWholeRounds(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  const int stepsPerFrame = static_cast<int>(state.range(1));
  for (auto _ : state) {
    Totals with, without;
    std::string error;
    if (!playRounds(rounds, stepsPerFrame, true, with, error) ||
        !playRounds(rounds, stepsPerFrame, false, without, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["rounds"] = static_cast<double>(with.rounds);
    state.counters["rounds_per_wall_s"] = static_cast<double>(with.rounds) / with.wall;
    state.counters["game_s_per_wall_s"] = with.simulated / with.wall;
    state.counters["game_s_per_cpu_s"] = with.simulated / with.cpu;
    state.counters["play_game_s_per_wall_s"] = with.played / with.playWall;
    state.counters["us_per_frame"] = 1e6 * with.wall / static_cast<double>(with.frames);
    state.counters["hud_off_wall_s"] = without.wall;
  }
}
BENCHMARK(BM_BotWholeRounds)->Args({60, 1})->Args({60, 5})->Unit(benchmark::kSecond)->Iterations(1);

// One frame of a settled board of sample round 100: with the HUD at work every
// frame (1: the score rising, so the score text counts and the bar moves), with
// the HUD shown but nothing to change (2), and with the HUD switched off (0).
void BM_FrameWithHud(benchmark::State& state) {
  const bool hud = state.range(0) != 0;
  const bool rising = state.range(0) == 1;
  boardtest::BoardHarness h;
  boardtest::useBoardScreen();
  BoardRandom::seed(3);
  BoardServices::setGameRound(kSampleRound);
  CoreGameManager& gm = h.buildScene();
  gm.startGame();
  h.runUntilIdle(3000);
  if (!hud)
    if (engine::SceneObject* o = engine::SceneObject::find("HUD")) o->setActive(false);
  for (auto _ : state) {
    if (rising) {
      gm.saveData->score += 37.f;
      gm.refreshProgressBar();
    }
    h.engine().step(boardtest::kStep);
  }
}
BENCHMARK(BM_FrameWithHud)->Arg(1)->Arg(2)->Arg(0);

}  // namespace
