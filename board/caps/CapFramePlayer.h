#pragma once
// A frame player of one picture of a special cap: it shows the sprites named by
// a frame-index list, each held for a delay counted in fixed steps, once or in a
// loop. It works as the piece's own frame player does.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

struct CapFramePlayer {
  std::vector<int> currentAnimationFrame;
  float currentDelayTime = 0.f;
  bool isStart = false;
  float animTimer = 0.f;
  int frameIndex = 0;
  bool isExe = false;
  bool loops = false;

  // Starts the list (nothing when it already runs).
  void start(const std::vector<int>& frames, float delay, bool loop);
  void stop() { isStart = false; }
  // One fixed step: shows the due frame of `sprites` on `picture`.
  void step(float fixedStep, const engine::Handle<engine::Image>& picture,
            const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
};
