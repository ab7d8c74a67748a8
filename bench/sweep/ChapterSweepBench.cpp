// The first chapter of the built-in tables (rounds 1 to 10) over 40 seeds,
// played headless to each round's end without buying steps: once by a player
// who always plays the hint, once by a careful player (special caps first, then
// the swap whose lines hold the most pieces). Reported per policy: the share of
// rounds lost (out of steps or no move left), won, and won with three stars, and
// per round the rounds lost.
#include <benchmark/benchmark.h>

#include <string>

#include "support/SweepRunner.h"

namespace {

constexpr int kFirstRound = 1;
constexpr int kLastRound = 10;

void sweep(benchmark::State& state, BoardBot::Policy policy) {
  const int seeds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int played = 0, lost = 0, won = 0, threeStars = 0;
    for (int round = kFirstRound; round <= kLastRound; ++round) {
      int lostHere = 0;
      for (int seed = 1; seed <= seeds; ++seed) {
        const boardtest::SweepResult r = boardtest::playChapterRound(round, static_cast<uint64_t>(seed), policy);
        if (!r.ok) {
          state.SkipWithError((std::to_string(round) + " seed " + std::to_string(seed) + ": " + r.error).c_str());
          return;
        }
        ++played;
        if (r.end == BoardBot::RoundEnd::Won) {
          ++won;
          if (r.star == 3) ++threeStars;
        } else {
          ++lost;
          ++lostHere;
        }
      }
      state.counters["lost_round" + std::to_string(round)] = lostHere;
    }
    state.counters["played"] = played;
    state.counters["lost_share"] = static_cast<double>(lost) / played;
    state.counters["won_share"] = static_cast<double>(won) / played;
    state.counters["three_star_share"] = static_cast<double>(threeStars) / played;
  }
}

void BM_ChapterOneHintPlayer(benchmark::State& state) { sweep(state, BoardBot::Policy::Hint); }
void BM_ChapterOneCarefulPlayer(benchmark::State& state) { sweep(state, BoardBot::Policy::MostCaps); }
BENCHMARK(BM_ChapterOneHintPlayer)->Arg(40)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ChapterOneCarefulPlayer)->Arg(40)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
