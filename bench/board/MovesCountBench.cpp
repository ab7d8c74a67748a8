// The moves count on a full five-colour board after the fill, next to one line
// search on the same board. "searches" is the number of line searches the count
// makes (walked again outside the timing with the count's own rules), and
// "ratio" is a count's time over that many searches timed right after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "support/BoardHarness.h"

namespace {
constexpr CapDirection kDirections[] = {CapDirection::SE, CapDirection::S, CapDirection::SW,
                                        CapDirection::NW, CapDirection::N, CapDirection::NE};

struct SettledBoard {
  SettledBoard() {
    boardtest::RoundFixture f;
    h = std::make_unique<boardtest::BoardHarness>();
    h->startRound(f, 17);
    h->runUntilIdle();
  }
  CoreGameManager& gm() { return h->gm(); }
  std::unique_ptr<boardtest::BoardHarness> h;
};

// The line searches a count makes on this board: two per colour-cap pair it tries, in its walk order,
// stopping a piece at its first unlocked counted swap.
long long searchesOfACount(CoreGameManager& gm) {
  const CapDictionary& dic = gm.saveData->capDic;
  std::vector<Cap*> lineCaps;
  long long searches = 0;
  auto fresh = [&lineCaps](const std::vector<Cap*>& line, Cap* p, Cap* q) {
    int n = 0;
    for (Cap* c : line)
      if (std::find(lineCaps.begin(), lineCaps.end(), c) == lineCaps.end()) {
        ++n;
        if (c != p && c != q) lineCaps.push_back(c);
      }
    return n;
  };
  for (const auto& e : dic.entries()) {
    Cap* p = e.value.get();
    if (!isColorCapType(p->type)) continue;
    for (CapDirection d : kDirections) {
      Cap* q = gm.capByCap(p, d, dic);
      if (!q || !isColorCapType(q->type)) continue;
      std::swap(p->surfaceColor, q->surfaceColor);
      auto lq = gm.findhSameCapsByTargetCap(q, dic);
      auto lp = gm.findhSameCapsByTargetCap(p, dic);
      std::swap(p->surfaceColor, q->surfaceColor);
      searches += 2;
      const int a = fresh(lq, p, q), b = fresh(lp, p, q);
      if (a > 2 || b > 2) break;
    }
  }
  return searches;
}

void BM_LineSearch(benchmark::State& state) {
  SettledBoard b;
  CoreGameManager& gm = b.gm();
  const auto caps = gm.saveData->capDic.values();
  size_t i = 0;
  for (auto _ : state) {
    Cap* c = caps[i++ % caps.size()].get();
    benchmark::DoNotOptimize(gm.findhSameCapsByTargetCap(c, gm.saveData->capDic));
  }
}
BENCHMARK(BM_LineSearch);

// Each iteration times one count and then as many line searches as the count makes, so that
// both see the same machine; the ratio is the sum of the first over the sum of the second.
void BM_CountMovesLeft(benchmark::State& state) {
  SettledBoard b;
  CoreGameManager& gm = b.gm();
  const long long searches = searchesOfACount(gm);
  const auto caps = gm.saveData->capDic.values();
  double countSeconds = 0, searchSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    gm.startTask(gm.countMovesLeft());
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(gm.possibleMoves);
    state.PauseTiming();
    auto t2 = std::chrono::steady_clock::now();
    for (long long i = 0; i < searches; ++i)
      benchmark::DoNotOptimize(
          gm.findhSameCapsByTargetCap(caps[static_cast<size_t>(i) % caps.size()].get(), gm.saveData->capDic));
    auto t3 = std::chrono::steady_clock::now();
    state.ResumeTiming();
    countSeconds += std::chrono::duration<double>(t1 - t0).count();
    searchSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["moves"] = gm.possibleMoves;
  state.counters["searches"] = static_cast<double>(searches);
  state.counters["search_ns"] = searchSeconds / n / static_cast<double>(searches) * 1e9;
  state.counters["ratio"] = countSeconds / searchSeconds;
}
BENCHMARK(BM_CountMovesLeft)->Unit(benchmark::kMicrosecond);
}  // namespace
