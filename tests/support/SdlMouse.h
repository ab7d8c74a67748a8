#pragma once
// The left mouse button as SDL reports it to a window, pushed onto SDL's queue:
// a press, a release, or a motion with the button held. `screen` counts up from
// the bottom-left as the engine's screen points do; SDL's window points count
// down from the top-left corner of a window `height` pixels tall.
#include <SDL.h>

#include "engine/core/Vector2.h"

namespace testsupport {

inline void pushMouse(Uint32 type, engine::Vector2 screen, int height) {
  SDL_Event e{};
  e.type = type;
  const int x = static_cast<int>(screen.x), y = height - static_cast<int>(screen.y);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

}  // namespace testsupport
