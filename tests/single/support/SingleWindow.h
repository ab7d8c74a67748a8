#pragma once
// The window of the single-player board's window tests: the board's reference
// size (640 × 1136), no sound, drawn through SDL's dummy drivers so that the
// tests need no display, over a harness's engine.
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/sdl/Window.h"

namespace singletest {

// Chooses the dummy drivers; called before the harness starts its engine.
inline void useDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline bool openBoardWindow(engine::Window& window, engine::Engine& engine) {
  engine::WindowOptions options;
  options.width = 640;
  options.height = 1136;
  options.sound = false;
  if (!window.open(options)) return false;
  window.attach(engine);
  return true;
}

}  // namespace singletest
