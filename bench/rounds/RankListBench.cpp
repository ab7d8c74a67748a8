// The rank list and the replay list, headless: one frame that fills a round
// rank list of 100 entries (texts, border and badge pictures, the own row
// blinking), the same fill without the frame, and adding one node to the
// star board's replay list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/RankRoutes.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/star/BoardStar.h"

namespace {

constexpr float Frame = 1.f / 60.f;
constexpr int Entries = 100;

struct Lobby {
  std::unique_ptr<engine::Engine> engine;
  GameManager* gm = nullptr;

  Lobby() {
    const auto data = std::filesystem::temp_directory_path() / ("bench-ranks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Paths::setDataDir(data.string());
    engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
    engine::Settings::shared().loadFile(GAME_BINARY_DIR "/assets/Settings/deployment.json");
    engine::Device::setScreenSize(960, 640);
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    engine = std::make_unique<engine::Engine>();
    gm = GameManager::current();
    AppScenes::registerAll();
    gm->playerData = std::make_shared<PlayerData>();
    gm->playerData->setId(50);
    gm->playerData->round = 20;
    gm->LoadSceneLevel(NSSceneType::Community);
    for (int i = 0; i < 3; ++i) engine->step(Frame);
  }
};

Lobby& lobby() {
  static Lobby l;
  return l;
}

std::shared_ptr<GetRoundPlayersWrapper> reply() {
  auto r = std::make_shared<GetRoundPlayersWrapper>();
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < Entries; ++i)
    list.push_back({{"round", 7},
                    {"playerId", i + 1},
                    {"playerName", "player " + std::to_string(i + 1)},
                    {"score", 100000 - 37 * i},
                    {"borderId", 1 + i % 3},
                    {"badgeId", 1 + i % 3}});
  const nlohmann::json data = {{"roundPlayers", list}};
  r->onCallback(&data);
  return r;
}

void BM_FillRankListOf100(benchmark::State& state) {
  Lobby& l = lobby();
  auto r = reply();
  for (auto _ : state) {
    auto* board = dynamic_cast<BoardRankList*>(l.gm->canvas()->show("BoardRoundRank"));
    board->showReply(*r);
    l.engine->step(Frame);
    state.PauseTiming();
    benchmark::DoNotOptimize(board->rowCount());
    engine::SceneObject::destroyImmediate(&board->object());
    l.engine->step(Frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillRankListOf100)->Unit(benchmark::kMillisecond);

void BM_AddOneReplayNode(benchmark::State& state) {
  Lobby& l = lobby();
  auto* board = dynamic_cast<BoardStar*>(l.gm->canvas()->show("BoardStar"));
  l.engine->step(Frame);
  int place = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board->addReplayNode(1 + place % 20, place));
    ++place;
    if (place % 100 == 0) {
      state.PauseTiming();
      for (int i = board->context_->transform().childCount() - 1; i >= 0; --i)
        engine::SceneObject::destroyImmediate(&board->context_->transform().child(i)->object());
      l.engine->step(Frame);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AddOneReplayNode)->Unit(benchmark::kMicrosecond);

}  // namespace
namespace {
void BM_FillRankListOf100WithoutTheFrame(benchmark::State& state) {
  Lobby& l = lobby();
  auto r = reply();
  for (auto _ : state) {
    auto* board = dynamic_cast<BoardRankList*>(l.gm->canvas()->show("BoardRoundRank"));
    board->showReply(*r);
    state.PauseTiming();
    l.engine->step(Frame);
    engine::SceneObject::destroyImmediate(&board->object());
    l.engine->step(Frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillRankListOf100WithoutTheFrame)->Unit(benchmark::kMillisecond);
}  // namespace
