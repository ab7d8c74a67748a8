#pragma once
// The puzzle characters both board games place on two caps of a puzzle board:
// a frame-animated picture with a mood state that rides the piece it stands on
// (taking the piece that comes into the cell of a leaving one), jumps while the
// piece moves, lands when it rests, and falls asleep after 200 ticks of 0.1 s
// untouched and unmoved. `PuzzleCharacter` is everything but the piece;
// `RidingCharacter` adds the ridden piece of a game's own class, and each game
// answers the three board questions (is there a board, where a cell stands,
// which piece holds a cell).
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/data/NSEnum.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

NS_ENUM(MCRoleState, Unkown = 0, Idle = 1, Scorn = 2, Sad = 3, Depressed = 4, Sleep = 5, Angry = 6, Jump = 7)

namespace boardcore {

// The two characters' cells of a round's "x,y|x,y" text, male first: none for a part that
// is not two whole numbers, and neither when the text has fewer than two parts.
std::array<std::optional<CapPosition>, 2> characterCells(const std::string& petCapPositions);

class PuzzleCharacter : public engine::Component {
 public:
  MCRoleState state = MCRoleState::Unkown;
  engine::Handle<engine::Image> CapImg_;
  CapPosition pos;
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
  // Nothing when `newState` is current; else the frames of the new state start, every
  // action on the character stops, and the sleep mark pulses (Sleep) or hides.
  void changeState(MCRoleState newState);
  void startAnimation(MCRoleState s);
  void stopAnimation();
  std::vector<int> getMCRoleStateArray(MCRoleState s) const;
  float getMCRoleStateDelayTime(MCRoleState s) const;
  void changeIdel();
  // Riding off and the tick count back to 0.
  void clearTimeIndexer();
  // A tap on its cap: the tick count back to 0 and awake.
  void tappedByplayer();
  // Starts following the piece it stands on.
  void startCheckPositon();
  // Flies to a point of its layer in 1 s (scaled up, jumping), then stands idle.
  void flyToPosition(engine::Vector3 point);

  // The frame tables of the male and the female role.
  void setMaleFrames();
  void setFemaleFrames();
  // The picture and the sleep mark under the character's object, showing `frames`.
  void buildLayout(std::vector<std::shared_ptr<engine::Sprite>> frames);

  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kFrames = 20;
  static constexpr float kJumpScale = 1.6f;
  // A piece within this distance of its cell's point stands on its cell.
  static constexpr float kOnCell = 1.f;
  static float distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

 protected:
  // The frames of the running state, one fixed step of `dt`.
  void playFrames(float dt);
  // The 0.1 s clock: asleep after more than 200 ticks untouched and unmoved.
  void sleepTick(float dt);
  // The ridden piece stands at `pieceAt` (its local point) whose cell point is `cellAt`:
  // jump while it moves, ride it while jumping without a change, stand on it at rest.
  void followPiece(engine::Vector3 pieceAt, engine::Vector3 cellAt, bool isCapChanged);
  // The landing check for a ridden piece at `pieceAt` whose cell point is `cellAt`.
  void landOn(engine::Vector3 pieceAt, engine::Vector3 cellAt);

 private:
  void showFrame(int spriteIndex);
};

// A character riding pieces of class `Piece` (which has `pos`, `state` and a transform).
template <class Piece>
class RidingCharacter : public PuzzleCharacter {
 public:
  engine::Handle<Piece> onCap;

  // Follows the ridden piece (after a piece change, `isCapChanged`); `pos` becomes its cell.
  void resetPosition(bool isCapChanged) {
    Piece* cap = onCap.get();
    if (!cap || !hasBoard()) return;
    followPiece(cap->transform().localPosition(), cellPoint(cap->pos), isCapChanged);
    if (pos.x != cap->pos.x || pos.y != cap->pos.y) pos = cap->pos;
  }
  // Flies to the point of its cell.
  void flyToPosition() {
    if (hasBoard()) PuzzleCharacter::flyToPosition(cellPoint(pos));
  }
  using PuzzleCharacter::flyToPosition;

 protected:
  // The game's board: whether there is one, a cell's local point, the piece holding a cell.
  virtual bool hasBoard() const = 0;
  virtual engine::Vector3 cellPoint(CapPosition cell) const = 0;
  virtual Piece* pieceIn(CapPosition cell) const = 0;

  void fixedUpdate() override {
    const float dt = engine::Time::fixedDeltaTime();
    playFrames(dt);
    const bool board = hasBoard();
    // Riding: a leaving piece hands the character to the piece that takes its cell.
    if (isStartCheckPositon && board) {
      bool changed = false;
      Piece* cap = onCap.get();
      if (cap && cap->state == GameCharacterState::CapFallOff) {
        if (Piece* next = pieceIn(cap->pos); next && next != cap) {
          onCap = next;
          changed = true;
        }
      } else if (!cap) {
        // The ridden piece is gone altogether: the one in its cell is taken.
        if (Piece* next = pieceIn(pos)) {
          onCap = next;
          changed = true;
        }
      }
      resetPosition(changed);
    }
    if (isFlyCheck && board)
      if (Piece* cap = onCap.get()) landOn(cap->transform().localPosition(), cellPoint(cap->pos));
    sleepTick(dt);
  }
};

}  // namespace boardcore
