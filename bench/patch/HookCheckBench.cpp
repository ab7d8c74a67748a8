// What a patchable call pays for asking whether a patch replaced it: with no
// patch loaded (the normal case), with a patch loaded that replaces other hook
// points, and the cost of calling a replacement.
#include <benchmark/benchmark.h>

#include "engine/patch/Patches.h"

namespace {

const char* const kPatch = R"(
  for i = 1, 200 do patch.replace("BoardOther" .. i .. ".closeClick", function() end) end
  patch.replace("reply:game.other", function(route, reply) return reply end)
  patch.replace("BoardShop.buyClick", function(board, handler) return true end)
)";

void NoPatchLoaded(benchmark::State& state) {
  engine::Patches::unloadAll();
  for (auto _ : state) {
    auto* p = engine::Patches::findBoardClick("BoardShop", "closeClick");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(NoPatchLoaded);

void NoPatchLoadedByKey(benchmark::State& state) {
  engine::Patches::unloadAll();
  for (auto _ : state) {
    auto* p = engine::Patches::find("BoardShop.closeClick");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(NoPatchLoadedByKey);

void PatchLoadedOtherHooks(benchmark::State& state) {
  engine::Patches::load(kPatch, "bench");
  for (auto _ : state) {
    auto* p = engine::Patches::findBoardClick("BoardShop", "closeClick");
    benchmark::DoNotOptimize(p);
  }
  engine::Patches::unloadAll();
}
BENCHMARK(PatchLoadedOtherHooks);

void CallReplacement(benchmark::State& state) {
  engine::Patches::load(kPatch, "bench");
  auto* p = engine::Patches::findBoardClick("BoardShop", "buyClick");
  for (auto _ : state) {
    auto r = p->call("BoardShop", "buyClick");
    benchmark::DoNotOptimize(r);
  }
  engine::Patches::unloadAll();
}
BENCHMARK(CallReplacement);

}  // namespace
