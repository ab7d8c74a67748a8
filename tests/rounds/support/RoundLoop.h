#pragma once
// The adventure round loop driven headless against the local server, as a
// person plays it: the round's node on the map, its start board, the board
// game with the round's help board tapped away, moves by the board bot, and
// the round screens that follow. Shared by the end-to-end test and the
// benchmark of the loop.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "board/bot/BoardBot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/ServerFrames.h"

namespace roundloop {}  // namespace roundloop
class RoundInfo;
namespace roundloop {

class RoundLoop {
 public:
  static constexpr float Step = 0.02f;

  RoundLoop(engine::Engine& engine, GameManager* gm) : engine_(engine), gm_(gm) {}

  // The first T among the scene's objects, or null.
  template <class T>
  T* find() const {
    for (engine::SceneObject* root : engine_.roots())
      if (T* t = root->getComponentInChildren<T>(true)) return t;
    return nullptr;
  }
  void frame() { engine_.step(Step); }
  // A frame of a wait: none of game time while a reply of the server is awaited
  // (tests/support/ServerFrames.h).
  void serverFrame() { testsupport::serverFrame(engine_, Step); }
  // Steps frames until `done`, at most `maxSeconds` of game time; the time replies take is not counted.
  bool until(const std::function<bool()>& done, float maxSeconds) {
    return testsupport::untilServer(engine_, done, Step, maxSeconds);
  }
  // Steps frames until `done` while replies of the server are awaited: bounded by wall time, with
  // room for a loaded machine (sanitizer builds, parallel suites).
  bool untilReply(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      serverFrame();
    }
    return true;
  }
  void advance(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) frame();
  }

  // A visitor login of `device` at the local server's gate and entering the game, as the login
  // does (the payload cipher of the deployment settings); false on any failure.
  bool login(int gatePort, const std::string& device);
  // From the map of the lobby: the node of `round` opens its start board, whose new game starts
  // the round; true once the board game is idle (its help board, if any, tapped away).
  bool startRound(int round);
  // Plays moves with the bot until a board of the round's end is open; false when none came.
  bool playUntilEnd(BoardBot& bot, int maxMoves = 60);
  // The node of `round` on the lobby's map, or null.
  RoundInfo* node(int round) const;

  // Game time run by the engine, the bot's moves included.
  double simulatedSeconds() const { return engine_.realtimeSinceStartup(); }

 private:
  engine::Engine& engine_;
  GameManager* gm_;
};

}  // namespace roundloop
