// Drag frames of the adventure map, headless: one engine frame with a drag
// step that crosses a chapter boundary (a panel is made with all its nodes and
// one is destroyed) against one whose step crosses none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/map/RoundBig.h"
#include "rounds/map/RoundList.h"

namespace {

constexpr float Frame = 1.f / 60.f;

// The adventure lobby of a player in chapter 5, with the map built.
struct Lobby {
  std::unique_ptr<engine::Engine> engine;
  RoundList* map = nullptr;

  Lobby() {
    const auto data = std::filesystem::temp_directory_path() / ("bench-rounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Paths::setDataDir(data.string());
    engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
    engine::Settings::shared().loadFile(GAME_BINARY_DIR "/assets/Settings/deployment.json");
    engine::Device::setScreenSize(960, 640);
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    engine = std::make_unique<engine::Engine>();
    GameManager* gm = GameManager::current();
    AppScenes::registerAll();
    gm->playerData = std::make_shared<PlayerData>();
    gm->playerData->round = 55;
    gm->playerData->energy = 25;
    gm->LoadSceneLevel(NSSceneType::Community);
    for (int i = 0; i < 3; ++i) engine->step(Frame);
    map = gm->canvas()->object().getComponentInChildren<RoundList>(true);
  }
  float currentY() const { return map->panel(map->currentIndex)->transform().localPosition().y; }
};

Lobby& lobby() {
  static Lobby l;
  return l;
}

void BM_DragFrameAcrossAChapter(benchmark::State& state) {
  Lobby& l = lobby();
  // The current panel at y 10: a step of a height and a little down crosses forward (the next panel
  // then stands at -10), the same step up crosses back.
  l.map->rotateSphere({0.f, 10.f - l.currentY(), 0.f});
  l.engine->step(Frame);
  const int start = l.map->currentIndex;
  bool forward = true;
  int crossings = 0;
  for (auto _ : state) {
    l.map->rotateSphere({0.f, forward ? -2020.f : 2020.f, 0.f});
    l.engine->step(Frame);
    crossings += l.map->currentIndex != (forward ? start : start + 1);
    forward = !forward;
  }
  state.counters["crossings"] = static_cast<double>(crossings) / static_cast<double>(state.iterations());
  state.counters["panels"] = l.map->panelCount();
}
BENCHMARK(BM_DragFrameAcrossAChapter)->Unit(benchmark::kMillisecond);

void BM_DragFrameWithinAChapter(benchmark::State& state) {
  Lobby& l = lobby();
  l.map->rotateSphere({0.f, -1000.f - l.currentY(), 0.f});
  l.engine->step(Frame);
  bool down = true;
  for (auto _ : state) {
    l.map->rotateSphere({0.f, down ? -8.f : 8.f, 0.f});
    l.engine->step(Frame);
    down = !down;
  }
  state.counters["panels"] = l.map->panelCount();
}
BENCHMARK(BM_DragFrameWithinAChapter)->Unit(benchmark::kMillisecond);

}  // namespace
