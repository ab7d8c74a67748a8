#pragma once
// The fixed-step frame player of a special's pictures (the idle loops, the
// lightning, the bursts). It is the board game's piece player with a looping
// variant: each frame of the list is shown for one delay counted in fixed
// steps; a one-shot player stops on its last frame, a looping one starts again
// at the first.
//
// How a special uses it: hold one player per animated picture; start it with
// startOnce or startLoop (a start while it runs does nothing); call
// step(engine::Time::fixedDeltaTime(), picture, sprites) from the special's
// fixedUpdate, which replaces the cap's own player (a special never runs it);
// stop() only clears the running flag, so the frame shown stays.
#include <memory>
#include <vector>

#include "board/caps/CapFramePlayer.h"

struct SingleFramePlayer : CapFramePlayer {
  void startOnce(const std::vector<int>& frames, float delay) { start(frames, delay, false); }
  void startLoop(const std::vector<int>& frames, float delay) { start(frames, delay, true); }
  bool running() const { return isStart; }
};
