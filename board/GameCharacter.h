#pragma once
// Base of every frame-animated board piece: the animation state, the frame
// sequences and delays of each state, and the frame player that counts fixed
// steps. The logical state and the running animation are kept apart: asking for
// a state always sets it, and when another animation is still running the new
// one waits for it instead of being lost.
#include <optional>
#include <vector>

#include "board/CapEnums.h"
#include "engine/core/Component.h"

class GameCharacter : public engine::Component {
 public:
  GameCharacterState state = GameCharacterState::CapIdle;

  std::vector<int> index100_104{10, 9, 8, 7, 6, 5};
  float delay104 = 0.05f;
  float delay104Fast = 0.03f;
  std::vector<int> index100_105{5, 6, 7, 8, 9, 10, 11};
  float delay105 = 0.03f;
  std::vector<int> index100_106{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  float delay106 = 0.06f;
  std::vector<int> index100_107{0, 1, 2, 3};
  float delay107 = 0.1f;
  std::vector<int> index100_108{10, 8, 6, 4, 2, 0, 11};
  float delay108 = 0.06f;
  std::vector<int> index100_109{0, 2, 4, 6, 8, 10, 11};
  float delay109 = 0.06f;
  std::vector<int> index301{0, 1, 2, 3};
  float delay301 = 0.2f;
  std::vector<int> index303{0, 1, 2, 3, 4, 5};
  float delay303 = 0.1f;
  std::vector<int> index301_30{0, 1, 2, 3};
  float delay301_30 = 0.1f;
  std::vector<int> index301_40{0, 1, 2};
  float delay301_40 = 0.1f;
  std::vector<int> index305{0, 1, 2, 3, 4, 5};
  float delay305 = 0.06f;
  std::vector<int> indexCap_highlight{0, 1};
  float delayCap_highlight = 0.1f;
  std::vector<int> indexCap_lightening{0, 1, 2, 3, 4, 5, 6};
  float delayCap_lightening = 0.07f;

  // The running frame animation.
  std::vector<int> currentAnimationFrame;
  float currentDelayTime = 0.f;
  bool isStart = false;
  float animTimer = 0.f;
  int frameIndex = 0;
  bool isExe = false;
  // The animation asked for while another was running; it starts when that one ends.
  std::optional<GameCharacterState> pendingAnimation;

  std::vector<int> getGameCharacterStateArray(GameCharacterState s) const;
  float getGameCharacterStateDelayTime(GameCharacterState s) const;

  // Sets `state` and plays its frames: at once when nothing runs, else after the
  // running animation (a later request replaces an earlier waiting one). States
  // without frames only set the state.
  void startAnimation(GameCharacterState s);
  bool isAnimating() const { return isStart; }

  // One fixed step of the frame player.
  void stepAnimation(float fixedStep);

 protected:
  void fixedUpdate() override;
  // Shows frame `spriteIndex` of the piece's sprite sheet.
  virtual void showAnimationFrame(int spriteIndex) { (void)spriteIndex; }

 private:
  void beginFrames(GameCharacterState s);
};
