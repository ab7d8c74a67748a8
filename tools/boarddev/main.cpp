// Development launcher of the board game, not a product screen: starts a round
// of the built-in tables with a given seed, so a board can be looked at and
// played as the tests see it. With --resume the round is rebuilt from its saved
// record (as the board-game scene does when the round screens ask to continue)
// instead of being filled anew, and the window says so. The H key asks for the hint.
//   board-dev [--round N] [--seed S] [--resume] [--headless] [--frames N] [--screenshot FILE] [--help]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "board/CoreGameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>

namespace {
const char* const kUsage =
    "usage: board-dev [--round N] [--seed S] [--resume] [--headless] [--frames N] [--screenshot FILE] [--help]\n";

struct Options {
  bool help = false;
  int round = 1;
  unsigned long long seed = 1;
  bool headless = false;
  bool resume = false;
  int frames = 0;
  std::string screenshot;
};

// A line across the top of the board naming where the board came from.
void showPath(engine::SceneObject* canvas, const std::string& text) {
  if (!canvas) return;
  auto* obj = engine::SceneObject::create("ResumePath", &canvas->transform());
  auto* t = obj->addComponent<engine::Text>();
  t->rectTransform().setSizeDelta({600.f, 40.f});
  t->transform().setLocalPosition({0.f, 520.f, 0.f});
  t->setFontSize(24);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setRaycastTarget(false);
  t->setText(text);
}

bool number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    long long v = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--resume") {
      o.resume = true;
    } else if ((a == "--round" || a == "--seed" || a == "--frames") && i + 1 < argc && number(argv[i + 1], v) &&
               v >= 0) {
      ++i;
      if (a == "--round") o.round = static_cast<int>(v);
      if (a == "--seed") o.seed = static_cast<unsigned long long>(v);
      if (a == "--frames") o.frames = static_cast<int>(v);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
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
    wo.title = "Board " + std::to_string(o.round) + " / seed " + std::to_string(o.seed);
    if (!window->open(wo)) window.reset();
  }
  GameManager::current();
  BoardServices::setGameRound(o.round);
  BoardRandom::seed(o.seed);
  engine::SceneObject* canvas = nullptr;
  CoreGameManager* gm = CoreGameScene::build(&canvas);
  if (o.resume) {
    gm->loadGame();
    showPath(canvas, "Resumed from the saved record " + LocalKeys::gameData(o.round));
  } else {
    gm->startGame();
  }
  if (!gm->setupError().empty()) return 1;
  if (window) {
    window->attach(engine);
    // The H key asks for the hint (a development key: the HUD's hint button stands in for it in the game).
    bool held = false;
    engine.addHook(engine::Engine::Hook::FrameStart, [&held] {
      const bool down = SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_H] != 0;
      if (down && !held)
        if (CoreGameManager* current = CoreGameManager::existing()) current->hint();
      held = down;
    });
    window->run(engine, o.frames);
    if (!o.screenshot.empty() && !window->screenshot(o.screenshot)) return 1;
    window->close();
    return 0;
  }
  engine.runFrames(o.frames > 0 ? o.frames : 120, 1.f / 60.f);
  engine::Log::info("board-dev: round {} seed {} ({}): {} pieces, touch {}", o.round, o.seed,
                    o.resume ? "resumed" : "new", gm->saveData->capDic.size(), gm->touchEnable ? "on" : "off");
  return 0;
}
