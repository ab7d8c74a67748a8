// The game's main program: starts in the update scene, which brings the
// client up to date and moves on to the logon scene and the lobby.
//   game [--headless] [--frames N] [--screenshot FILE] [--auto-login] [--help]
// --auto-login presses the logon scene's enter button once, for unattended
// runs (headless checks and screenshots).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/LocalFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/sdl/Window.h"
#include "engine/store/PreferenceStore.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

const char* const kUsage = "usage: game [--headless] [--frames N] [--screenshot FILE] [--auto-login] [--help]\n";

struct Options {
  bool help = false;
  bool headless = false;
  int frames = 0;
  std::string screenshot;
  bool autoLogin = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n < 0 || n > 100000000) return false;
      o.frames = static_cast<int>(n);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (a == "--auto-login") {
      o.autoLogin = true;
    } else {
      return false;
    }
  }
  return true;
}

// Frames at the target rate in real time, as the window does, so that replies from the
// network arrive within the frames run: until the game quits, or `frames` (when > 0) have run.
void runHeadless(engine::Engine& engine, int frames) {
  using clock = std::chrono::steady_clock;
  const float frame = 1.f / 60.f;
  const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(frame));
  auto next = clock::now();
  for (int ran = 0; !engine.quitRequested() && (frames <= 0 || ran < frames); ++ran) {
    engine.step(frame);
    next += step;
    const auto now = clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // a slow frame is not made up by running the next ones unpaced
  }
}

bool haveDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // Two games on one data folder would overwrite each other's records.
  const engine::DataFolderLock dataLock(engine::Paths::dataDir());
  if (!dataLock.held()) {
    engine::Log::error("game: {}; not starting", dataLock.why());
    return 1;
  }

  engine::Engine engine;
  bool windowed = !options.headless && haveDisplay();
  std::unique_ptr<engine::Window> window;
  if (windowed) {
    window = std::make_unique<engine::Window>();
    engine::WindowOptions shape;
    shape.fitDesktop = true;
    if (!window->open(shape)) {
      engine::Log::warning("game: no window could be opened; running headless");
      window.reset();
    }
  }
  AppScenes::registerAll();
  GameManager::current();
  if (options.autoLogin) {
    // Once the logon scene is up, the login starts as if its button had been pressed.
    auto pressed = std::make_shared<bool>(false);
    engine.addHook(engine::Engine::Hook::FrameStart, [pressed] {
      if (*pressed || engine::Engine::current().activeScene() != static_cast<int>(NSSceneType::Logon)) return;
      *pressed = true;
      GameManager::current()->loginToServer();
    });
  }
  engine.loadScene(static_cast<int>(NSSceneType::UpgradeApp));
  // Ctrl-C and SIGTERM end the game as closing the window does: the frame loop, windowed or
  // headless, ends at the next frame (the handler only sets a flag).
  engine.addHook(engine::Engine::Hook::FrameStart, [&engine] {
    if (stopRequested) engine.requestQuit();
  });

  int status = 0;
  if (window) {
    window->attach(engine);
    int ran = window->run(engine, options.frames);
    if (!options.screenshot.empty() && window->isOpen() && !window->screenshot(options.screenshot)) status = 1;
    engine::Log::info("game: {} frames shown", ran);
    window->close();
  } else {
    engine::Log::info("game: headless");
    runHeadless(engine, options.frames);
  }
  if (stopRequested) engine::Log::info("game: stopped by a signal");
  // Records are written at the end of each frame; this writes at once whatever the last frame
  // left in memory and waits until it is on the device.
  if (!engine::PreferenceStore::shared().flush()) {
    engine::Log::error("game: the store could not be saved");
    status = 1;
  }
  return status;
}
