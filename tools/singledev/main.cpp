// Development launcher of the single-player board, not a product screen: starts
// a round of the built-in tables (a kind, a round row, a difficulty) with a
// given seed, so the board can be looked at and played as the tests see it.
//   single-dev [--kind classic|survival|arcade] [--round N] [--difficulty D] [--seed S] [--headless]
//              [--frames N] [--screenshot FILE] [--help]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "board/BoardRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/Window.h"
#include "single/SingleGameManager.h"
#include "single/SingleGameScene.h"

namespace {
const char* const kUsage =
    "usage: single-dev [--kind classic|survival|arcade] [--round N] [--difficulty D] [--seed S] [--headless]\n"
    "                  [--frames N] [--screenshot FILE] [--help]\n";

struct Options {
  bool help = false;
  SingleRoundType kind = SingleRoundType::Classic;
  int round = 1;
  int difficulty = 1;
  unsigned long long seed = 1;
  bool headless = false;
  int frames = 0;
  std::string screenshot;
};

bool number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long long v = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--kind" && i + 1 < argc) {
      const std::string k = argv[++i];
      if (k == "classic")
        o.kind = SingleRoundType::Classic;
      else if (k == "survival")
        o.kind = SingleRoundType::Survival;
      else if (k == "arcade")
        o.kind = SingleRoundType::Arcade;
      else
        return false;
    } else if ((a == "--round" || a == "--difficulty" || a == "--seed" || a == "--frames") && i + 1 < argc &&
               number(argv[i + 1], v) && v >= 0) {
      ++i;
      if (a == "--round") o.round = static_cast<int>(v);
      if (a == "--difficulty") o.difficulty = static_cast<int>(v);
      if (a == "--seed") o.seed = static_cast<unsigned long long>(v);
      if (a == "--frames") o.frames = static_cast<int>(v);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return o.round >= 1 && o.difficulty >= 1 && o.difficulty <= 3;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  engine::Engine engine;
  std::unique_ptr<engine::Window> window;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!o.headless && display) {
    window = std::make_unique<engine::Window>();
    engine::WindowOptions wo;
    wo.width = 480;
    wo.height = 852;
    wo.title = "Single " + NSEnumName(o.kind) + " " + std::to_string(o.round) + " / difficulty " +
               std::to_string(o.difficulty) + " / seed " + std::to_string(o.seed);
    if (!window->open(wo)) window.reset();
  }
  GameManager* game = GameManager::current();
  auto run = std::make_shared<SingleRoundData>();
  run->round = o.round;
  run->roundType = o.kind;
  run->difficulty = static_cast<SingleRoundDifficulty>(o.difficulty);
  run->gameMode = SingleGameMode::Single;
  game->currentSingleRoundData = run;
  BoardRandom::seed(o.seed);
  SingleGameManager* gm = SingleGameScene::build();
  gm->startGame();
  if (!gm->setupError().empty()) return 1;
  if (window) {
    window->attach(engine);
    window->run(engine, o.frames);
    if (!o.screenshot.empty() && !window->screenshot(o.screenshot)) return 1;
    window->close();
    return 0;
  }
  engine.runFrames(o.frames > 0 ? o.frames : 120, 1.f / 60.f);
  engine::Log::info("single-dev: {} round {} difficulty {} seed {}: {} caps, touch {}", NSEnumName(o.kind), o.round,
                    o.difficulty, o.seed, gm->saveData->capDic.size(), gm->touchEnable ? "on" : "off");
  return 0;
}
