// The preference store on the main thread: a frame that saves a thousand times
// (it only marks the store; the frame's end hands one copy to the writer thread,
// which does the one durable write), beside a durable write made and waited for
// on the calling thread (flush), which is what every save cost when each one wrote.
// The store holds 60 records of 500 bytes, about a round's worth of local records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

struct StoreFolder {
  StoreFolder() : path(fs::temp_directory_path() / ("bench-store-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
  }
  ~StoreFolder() { fs::remove_all(path); }
  fs::path path;
};

void fill(engine::PreferenceStore& store) {
  for (int k = 0; k < 60; ++k) store.setString("record" + std::to_string(k), std::string(500, 'a' + k % 26));
}

void BM_ThousandSavesInOneFrame(benchmark::State& state) {
  StoreFolder folder;
  engine::Engine engine;
  auto store = std::make_unique<engine::PreferenceStore>(folder.path.string());
  fill(*store);
  const auto writesBefore = store->writeCount();
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      store->setString("record" + std::to_string(i % 60), std::to_string(++n));
      store->save();
    }
    engine.step(1.f / 60.f);  // the frame's end: one hand-over to the writer
  }
  // After the timed loop (whose end already stopped the clock): wait for the writer, then count.
  engine.setApplicationPaused(true);
  state.counters["durableWrites/frame"] =
      benchmark::Counter(static_cast<double>(store->writeCount() - writesBefore), benchmark::Counter::kAvgIterations);
  store.reset();
}
BENCHMARK(BM_ThousandSavesInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_DurableWriteOnTheCallingThread(benchmark::State& state) {
  StoreFolder folder;
  engine::PreferenceStore store(folder.path.string());
  fill(store);
  int n = 0;
  for (auto _ : state) {
    store.setString("record0", std::to_string(++n));
    benchmark::DoNotOptimize(store.flush());
  }
}
BENCHMARK(BM_DurableWriteOnTheCallingThread)->Unit(benchmark::kMicrosecond);

}  // namespace
