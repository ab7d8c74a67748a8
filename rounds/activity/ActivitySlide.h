#pragma once
// The slide of the activity start boards and of the memory intro board: the
// panel slides in on the board's first frame (to local y 170 in 0.1 s, then
// to y 220 in 0.3 s with the bounce-out ease, x and z kept) and, for the
// start boards, out to the screen's top edge (local y = the screen height in
// 0.3 s with the exponential-in ease) before the board closes.
namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace ActivitySlide {

constexpr float FirstY = 170.f;
constexpr float FinalY = 220.f;

void slideIn(engine::SceneObject* panel);
// Guarded by `isClose`: a second call while it runs does nothing. Plays the tap sound (unless
// `tapSound` is false), stops the panel's actions, slides it out and closes `board`; without a
// panel the board closes at once.
void slideOutAndClose(engine::Component& board, engine::SceneObject* panel, bool& isClose, bool tapSound = true);

}  // namespace ActivitySlide
