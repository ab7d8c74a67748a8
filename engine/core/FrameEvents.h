#pragma once
// Process-wide listeners for the moments at which state kept outside the scene
// is handed on: the end of every frame of whatever engine runs, and the
// application going to the background. The preference store listens, so that
// what was saved during a frame is written once at that frame's end, and at
// once when the application is paused. Listeners run on the main thread.
#include <functional>

namespace engine {

class FrameEvents {
 public:
  enum class Moment { FrameEnd, Pause };
  using Listener = std::function<void(Moment)>;

  // Returns an id for remove().
  static int add(Listener listener);
  static void remove(int id);
  // Runs every listener, in the order they were added.
  static void raise(Moment moment);
};

}  // namespace engine
