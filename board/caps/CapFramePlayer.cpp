/*
 * Steps through a list of sprite indices on one picture, with start() setting up the run and
 * step() advancing it.
 */
#include "board/caps/CapFramePlayer.h"

#include "engine/ui/Image.h"

void CapFramePlayer::start(const std::vector<int>& frames, float delay, bool loop) {
  if (isStart) return;
  currentAnimationFrame = frames;
  currentDelayTime = delay;
  loops = loop;
  animTimer = 0.f;
  frameIndex = 0;
  isExe = false;
  isStart = !frames.empty();
}

void CapFramePlayer::step(float fixedStep, const engine::Handle<engine::Image>& picture,
                          const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  if (!isStart) return;
  if (!isExe && frameIndex < static_cast<int>(currentAnimationFrame.size())) {
    const int sprite = currentAnimationFrame[static_cast<size_t>(frameIndex)];
    if (picture && sprite >= 0 && static_cast<size_t>(sprite) < sprites.size())
      picture->setSprite(sprites[static_cast<size_t>(sprite)]);
    ++frameIndex;
    isExe = true;
  }
  // The time is added after this test, so a frame ends one step after its delay is reached: with
  // steps of 0.25 s and a delay of 0.5 s, frames appear on steps 1, 4 and 6.
  if (animTimer >= currentDelayTime) {
    animTimer = 0.f;
    isExe = false;
    if (frameIndex >= static_cast<int>(currentAnimationFrame.size())) {
      if (loops)
        frameIndex = 0;
      else
        isStart = false;
    }
  }
  animTimer += fixedStep;
}
