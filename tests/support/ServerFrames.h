#pragma once
// Frames of a test that plays against the local server. The server answers in
// wall time, while the game counts its own waits on it in game time (the busy
// board after 0.5 s, the busy time-out after 15 s more): headless frames run
// far faster than the clock on the wall, so a reply that is slow on a loaded
// machine would otherwise cost many seconds of game time and let the game give
// up on a server that is still answering. A frame taken while a reply is
// awaited therefore advances no game time: what the game sees is the same
// however long the server takes.
#include <chrono>
#include <functional>
#include <thread>

#include "app/errors/BoardServerBusy.h"
#include "app/net/NSPomeloManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

// True while the game-server client has a gate query or a request out and no outcome yet.
inline bool awaitingServer() {
  const NSPomeloManager::State state = NSPomeloManager::current()->state();
  return state == NSPomeloManager::State::Querying || state == NSPomeloManager::State::Sending;
}

// Nothing under way or queued and no busy board up: the screen takes a person's taps (the busy
// board of a slow request takes every tap).
inline bool serverQuiet(engine::Engine& engine) {
  NSPomeloManager* client = NSPomeloManager::current();
  if (client->busy() || client->queuedCount() > 0) return false;
  for (engine::SceneObject* root : engine.roots())
    if (root->getComponentInChildren<BoardServerBusy>(true)) return false;
  return true;
}

// One frame of `step` seconds of game time, or, while a reply is awaited, a frame of none
// after a millisecond that leaves the processor to the server. Answers the game time it ran.
inline float serverFrame(engine::Engine& engine, float step) {
  if (awaitingServer()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.step(0.f);
    return 0.f;
  }
  engine.step(step);
  return step;
}

// Server frames until `done` holds, checked after each frame as nettest::waitFor does; `hang` of
// wall time bounds a server that never answers.
inline bool untilAnswered(engine::Engine& engine, const std::function<bool()>& done, float step,
                          std::chrono::milliseconds hang = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + hang;
  for (;;) {
    if (serverFrame(engine, step) > 0.f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

// Until the screen takes a person's taps (serverQuiet); no frame runs when it already does.
inline bool untilQuiet(engine::Engine& engine, float step, std::chrono::milliseconds hang = std::chrono::seconds(60)) {
  return serverQuiet(engine) || untilAnswered(
                                    engine, [&engine] { return serverQuiet(engine); }, step, hang);
}

// Server frames until `done` holds, for at most `gameSeconds` of game time; `hang` of wall time
// bounds a server that never answers.
inline bool untilServer(engine::Engine& engine, const std::function<bool()>& done, float step, float gameSeconds,
                        std::chrono::milliseconds hang = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + hang;
  for (float t = 0.f; t < gameSeconds;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    t += serverFrame(engine, step);
  }
  return done();
}

}  // namespace testsupport
