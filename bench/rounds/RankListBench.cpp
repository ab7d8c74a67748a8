// The rank list and the replay list, headless: one frame that fills a round
// rank list of 100 entries (texts, border and badge pictures, the own row
// blinking), the same fill without the frame, opening lists of 100 and of
// 10,000 entries (the reply bound) with their first frame, one frame of a list
// scrolled by a row, and adding one node to the star board's replay list.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/star/BoardStar.h"

namespace {

// Measures two kinds of board on one shared lobby scene, using data made in memory. lobby() builds
// the engine and loads the scene on its first call, and the benchmarks then open their boards on
// that scene's canvas. For the rank list, reply() prepares the entries ahead of the timed loop,
// showReply hands them to the board, and an engine step runs the frame. Because the scene carries
// over from one benchmark to the next, the rank list benchmarks destroy their board and step once
// more before they go on.
constexpr float Frame = 1.f / 60.f;
constexpr int Entries = 100;

struct Lobby {
  std::unique_ptr<engine::Engine> engine;
  GameManager* gm = nullptr;

  // Paths, settings and screen size are set before the engine is made, and the player data before
  // the scene is loaded, so they are in place when those steps run.
  Lobby() {
    // The process id keeps two runs on one machine out of each other's data.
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
    // Must stay within the player ids that reply() gives out, 1 to 100 in the smaller lists, or no
    // entry would be the player's own row.
    gm->playerData->setId(50);
    gm->playerData->round = 20;
    gm->LoadSceneLevel(NSSceneType::Community);
    for (int i = 0; i < 3; ++i) engine->step(Frame);
  }
};

// The function static is built once, so callers fetch it before their timed loop to keep the setup
// off the clock.
Lobby& lobby() {
  static Lobby l;
  return l;
}

// Entries come in falling score order: the first has 100000, the hundredth 100000 - 37 * 99 =
// 96337. Border and badge ids cycle through 1, 2 and 3.
std::shared_ptr<GetRoundPlayersWrapper> reply(int entries = Entries) {
  auto r = std::make_shared<GetRoundPlayersWrapper>();
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < entries; ++i)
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
    // Tearing the board down is not part of a fill, so it runs with the clock stopped, and the
    // next iteration again starts without a board.
    state.PauseTiming();
    benchmark::DoNotOptimize(board->rowCount());
    engine::SceneObject::destroyImmediate(&board->object());
    l.engine->step(Frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillRankListOf100)->Unit(benchmark::kMillisecond);

// Opening a list of state.range(0) entries: the board, its reply shown and its first frame.
void BM_OpenRankList(benchmark::State& state) {
  Lobby& l = lobby();
  // Built once and reused, so making and parsing the JSON is not in the figures.
  auto r = reply(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_OpenRankList)->Arg(100)->Unit(benchmark::kMillisecond);
// The fixed count replaces the library's own search for one, which would repeat this slow case
// more often.
BENCHMARK(BM_OpenRankList)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of an open list of state.range(0) entries moved on by one row (back to the top at its end).
void BM_ScrollRankListByARow(benchmark::State& state) {
  Lobby& l = lobby();
  auto r = reply(static_cast<int>(state.range(0)));
  auto* board = dynamic_cast<BoardRankList*>(l.gm->canvas()->show("BoardRoundRank"));
  board->showReply(*r);
  l.engine->step(Frame);
  auto* scroll = board->context_->getComponentInParent<engine::ScrollRect>();
  // The height that lies outside the viewport, which is the distance the list can scroll. Without
  // a scroll rect it is the full height, and the loop then only steps frames.
  const float hidden = static_cast<float>(state.range(0)) * BoardRankList::RowHeight -
                       (scroll ? scroll->viewport()->rect().height : 0.f);
  int row = 0;
  for (auto _ : state) {
    row = (row + 1) % static_cast<int>(state.range(0));
    // A list that fits its viewport has nothing to scroll, and the check also keeps the division
    // below from a zero. Position 1 is the top and 0 the bottom: if 8 of 100 rows were visible,
    // hidden would be 92 rows, row 46 would give 0.5, and rows 92 to 99 would be clamped to 0.
    if (scroll && hidden > 0)
      scroll->setVerticalNormalizedPosition(
          std::max(0.f, 1.f - static_cast<float>(row) * BoardRankList::RowHeight / hidden));
    l.engine->step(Frame);
  }
  engine::SceneObject::destroyImmediate(&board->object());
  l.engine->step(Frame);
}
BENCHMARK(BM_ScrollRankListByARow)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollRankListByARow)->Arg(10000)->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_AddOneReplayNode(benchmark::State& state) {
  Lobby& l = lobby();
  auto* board = dynamic_cast<BoardStar*>(l.gm->canvas()->show("BoardStar"));
  l.engine->step(Frame);
  int place = 0;
  for (auto _ : state) {
    // The first argument runs through 1 to 20 again and again, while place keeps counting up, even
    // after the list is emptied.
    benchmark::DoNotOptimize(board->addReplayNode(1 + place % 20, place));
    ++place;
    // Emptying the list after every hundred nodes, off the clock, bounds its length, so the time
    // per node does not hinge on how many iterations the library chooses.
    if (place % 100 == 0) {
      state.PauseTiming();
      // Goes from the last child to the first, so that removing one does not shift the indices
      // still to be visited.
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
// The clock stops right after showReply, and the first frame runs untimed. Subtracting this result
// from BM_FillRankListOf100 gives roughly what that frame costs.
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
