#pragma once
// The slide of every slide-in board (the activity start boards, the memory
// intro board, the single-player lobby's boards and the lobby's notices): the
// panel slides in on the board's first frame (to local y 170 in 0.1 s, then
// to y 220 in 0.3 s with the bounce-out ease, x and z kept) and, for the
// boards that close by sliding, out to the screen's top edge (local y = the
// screen height in 0.3 s with the exponential-in ease) before the board closes.
#include <functional>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace ActivitySlide {

constexpr float FirstY = 170.f;
constexpr float FinalY = 220.f;

// `then`, when given, runs once the panel has come to rest.
void slideIn(engine::SceneObject* panel, std::function<void()> then = {});
// Stops the panel's actions, slides it out and then runs `then`; without a panel `then` runs at once.
void slideOut(engine::SceneObject* panel, std::function<void()> then);
// Guarded by `isClose`: a second call while it runs does nothing. Plays the tap sound (unless
// `tapSound` is false), stops the panel's actions, slides it out and closes `board`; without a
// panel the board closes at once.
void slideOutAndClose(engine::Component& board, engine::SceneObject* panel, bool& isClose, bool tapSound = true);

}  // namespace ActivitySlide
