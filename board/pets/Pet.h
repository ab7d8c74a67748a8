#pragma once
// The two characters of a puzzle round, standing on cells of the board: the
// male from the first pets' cell, the female from the second. They live on the
// fly-off layer, ride the caps they stand on (taking the cap that replaces a
// leaving one), and play frame animations by state: idle, jumping while they
// move, asleep after 200 ticks of 0.1 s without attention. A lobby board holds
// one too and wakes it on a tap.
#include <memory>
#include <string>
#include <vector>

#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "framework/data/NSEnum.h"

namespace engine {
class Image;
class Transform;
struct Sprite;
}  // namespace engine

class Cap;

NS_ENUM(MCRoleState, Unkown = 0, Idle = 1, Scorn = 2, Sad = 3, Depressed = 4, Sleep = 5, Angry = 6, Jump = 7)

class Pet : public engine::Component {
 public:
  MCRoleState state = MCRoleState::Unkown;
  engine::Handle<engine::Image> CapImg_;
  CapPosition pos;
  engine::Handle<Cap> onCap;
  MCRoleState currentState = MCRoleState::Unkown;
  int timeIndexer = 0;
  int positionIndexer = 0;
  bool currentFlyCapChanged = false;
  engine::Vector3 lastPosition;
  engine::Handle<engine::Image> zzSprite_;
  std::vector<int> indexIdle, indexScorn, indexSad, indexDepressed, indexSleep, indexAngry, indexJump;
  float delayIdle = 0.15f, delayScorn = 0.15f, delaySad = 0.15f, delayDepressed = 0.15f, delaySleep = 0.15f,
        delayAngry = 0.15f, delayJump = 0.15f;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  // The frame player.
  std::vector<int> currentAnimationFrame;
  float currentDelayTime = 0.f;
  bool isStart = false;
  float animTimer = 0.f;
  int frameIndex = 0;
  bool isExe = false;
  float updateStateDelta = 0.f;
  int kIdelDuration = 200;
  bool isStartCheckPositon = false;
  int kStandTop = 16;
  bool isFlyCheck = false;

  // Ticks 0 and state Idle; the roles set their frame tables first.
  virtual void initData();
  void changeState(MCRoleState newState);
  void startAnimation(MCRoleState s);
  void stopAnimation();
  std::vector<int> getMCRoleStateArray(MCRoleState s) const;
  float getMCRoleStateDelayTime(MCRoleState s) const;
  // Follows the ridden cap (after a cap change, `isCapChanged`).
  void resetPosition(bool isCapChanged);
  void changeIdel();
  // Riding off and the tick count back to 0.
  void clearTimeIndexer();
  // A tap on its cap: the tick count back to 0 and awake.
  void tappedByplayer();
  // Starts following the piece it stands on.
  void startCheckPositon();
  // Flies to its cap's cell, or to a point of its layer, in 1 s.
  void flyToPosition();
  void flyToPosition(engine::Vector3 point);

  // Seconds per state tick and the frames of a pet's picture strip.
  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kFrames = 20;
  // A character of class `className` ("RoleMale" or "RoleFemale") from its template under `parent`.
  static Pet* create(const std::string& className, engine::Transform* parent);

 protected:
  void fixedUpdate() override;

 private:
  void showFrame(int spriteIndex);
};

class RoleMale : public Pet {
 public:
  void initData() override;
};

class RoleFemale : public Pet {
 public:
  void initData() override;
};
