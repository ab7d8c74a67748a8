/*
 * Plays sprite frames at fixed steps for the flip, fall and blast states. startAnimation either
 * loads a sequence through beginFrames or parks it in pendingAnimation, and stepAnimation shows
 * its frames and starts the parked one at the end.
 */
#include "board/GameCharacter.h"

#include "engine/core/Engine.h"

std::vector<int> GameCharacter::getGameCharacterStateArray(GameCharacterState s) const {
  switch (s) {
    case GameCharacterState::CapFlip:
    // Both flips share frames; only their delays differ.
    case GameCharacterState::CapFlipFast: return index100_104;
    case GameCharacterState::CapFlipBack: return index100_105;
    case GameCharacterState::CapFallOff: return index100_106;
    case GameCharacterState::CapBlast: return index100_107;
    case GameCharacterState::CapFlip360: return index100_108;
    case GameCharacterState::CapFlip360Back: return index100_109;
    default: return {};
  }
}

float GameCharacter::getGameCharacterStateDelayTime(GameCharacterState s) const {
  switch (s) {
    case GameCharacterState::CapFlip: return delay104;
    case GameCharacterState::CapFlipFast: return delay104Fast;
    case GameCharacterState::CapFlipBack: return delay105;
    case GameCharacterState::CapFallOff: return delay106;
    case GameCharacterState::CapBlast: return delay107;
    case GameCharacterState::CapFlip360: return delay108;
    case GameCharacterState::CapFlip360Back: return delay109;
    default: return 0.06f;
  }
}

void GameCharacter::startAnimation(GameCharacterState s) {
  state = s;
  // A state without frames leaves the running animation and any waiting one as they are.
  if (getGameCharacterStateArray(s).empty()) return;
  if (isStart) {
    pendingAnimation = s;
    return;
  }
  beginFrames(s);
}

void GameCharacter::beginFrames(GameCharacterState s) {
  currentAnimationFrame = getGameCharacterStateArray(s);
  currentDelayTime = getGameCharacterStateDelayTime(s);
  animTimer = 0.f;
  frameIndex = 0;
  isExe = false;
  // Set only for a non-empty sequence, which keeps the first frame lookup in stepAnimation in
  // range.
  isStart = !currentAnimationFrame.empty();
}

void GameCharacter::stepAnimation(float fixedStep) {
  if (!isStart) return;
  if (!isExe) {
    showAnimationFrame(currentAnimationFrame[static_cast<size_t>(frameIndex)]);
    ++frameIndex;
    isExe = true;
  }
  // Tested before the step is added: with delay 0.05 and step 0.02, the first frame's wait ends on
  // the fourth call.
  if (animTimer >= currentDelayTime) {
    animTimer = 0.f;
    isExe = false;
    // Checked after the delay, so the last frame also stays its full time.
    if (frameIndex >= static_cast<int>(currentAnimationFrame.size())) {
      isStart = false;
      if (pendingAnimation) {
        GameCharacterState next = *pendingAnimation;
        pendingAnimation.reset();
        beginFrames(next);
      }
      return;
    }
  }
  animTimer += fixedStep;
}

void GameCharacter::fixedUpdate() { stepAnimation(engine::Time::fixedDeltaTime()); }
