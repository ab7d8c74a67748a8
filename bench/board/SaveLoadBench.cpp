// The round save record of a full board: saveGame (the record, its text and
// the store written to a file in a temporary folder) and loadGameData (the
// text read and checked, and the 60 pieces rebuilt), each next to its parts:
// the record's own work (building and writing the JSON text; reading and
// checking it) and the store's file write.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BoardServices.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/save/RoundSaveRecord.h"
#include "engine/store/PreferenceStore.h"
#include "support/BoardHarness.h"

namespace {
struct FullBoard {
  FullBoard() {
    boardtest::RoundFixture f;
    f.bonusPr = 0.2f;
    h = std::make_unique<boardtest::BoardHarness>();
    h->startRound(f, 23);
    h->runUntilIdle();
  }
  CoreGameManager& gm() { return h->gm(); }
  std::unique_ptr<boardtest::BoardHarness> h;
};

void BM_SaveGame(benchmark::State& state) {
  FullBoard b;
  for (auto _ : state) b.gm().saveGame();
  state.counters["bytes"] = static_cast<double>(BoardServices::roundRecord(b.gm().saveData->round).size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordText(benchmark::State& state) {
  FullBoard b;
  for (auto _ : state) benchmark::DoNotOptimize(RoundSaveRecord::write(*b.gm().saveData).dump());
}
BENCHMARK(BM_SaveRecordText)->Unit(benchmark::kMicrosecond);

void BM_StoreFileWrite(benchmark::State& state) {
  FullBoard b;
  b.gm().saveGame();
  for (auto _ : state) benchmark::DoNotOptimize(engine::PreferenceStore::shared().flush());
}
BENCHMARK(BM_StoreFileWrite)->Unit(benchmark::kMicrosecond);

void BM_LoadGameData(benchmark::State& state) {
  FullBoard b;
  b.gm().saveGame();
  const int round = b.gm().saveData->round;
  for (auto _ : state) {
    b.gm().loadGameData(round);
    state.PauseTiming();
    // The rebuilt pieces are freed at the end of a frame, outside the timing.
    b.h->steps(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

void BM_ReadRecordText(benchmark::State& state) {
  FullBoard b;
  b.gm().saveGame();
  const std::string text = BoardServices::roundRecord(b.gm().saveData->round);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(RoundSaveRecord::read(text, error));
}
BENCHMARK(BM_ReadRecordText)->Unit(benchmark::kMicrosecond);
}  // namespace
