#pragma once
// The body both board games' controllers share, over the manager and its piece
// class (CRTP, so a piece's way through it costs no virtual call): the grid and
// the cell map with its safe add, remove and move, the layers, the fixed-step
// waits, the line search, the swap, the cascade's flips, fly-off, refill, fall
// and end, and the trigger of the moves count. Where the games' rules differ
// the body asks the manager (see "what the manager answers" below); the
// definitions are in GameBodyBoard.h, GameBodySwap.h and GameBodyCascade.h, and
// each manager instantiates its body once in its own source.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "board/core/CellMap.h"
#include "board/IndexChar.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Random;
class SceneObject;
class Transform;
}  // namespace engine

class Letter;
class NSBezierTo;
class PresentCaps;

namespace boardcore {

// What the manager answers (public members of Manager):
//   saveData->capDic / comboTimes / currentMoveCount / currentSteps, capsController,
//   shadowsController, willRemovedCapsController: its round record and layers;
//   cellTaken(before, piece): a piece came into a cell (before: the one it replaced, or null);
//   moveAllowed(): a move may start (a step is left); swapMadeLines(lines, one, other);
//   onSwapCapPosEnd(one, other); touchAfterMove(): touch comes back after a move;
//   flipWillRemovedCaps(batch), removeSameCaps(batch, isAddCaps), removalBatch(), tagGroups();
//   leavesWithBubble(piece): a removed piece leaves with a bubble and its bonus;
//   startLetterFlyAnimation(piece), displayGameProgress(), isMemoryRound(), playSoundEffect(name);
//   countMovesNow() (below 0: abandoned) and noMovesLeft();
//   displayFloatScoreByPosition(point, score, maxMatch): a batch's labels;
//   estimateFlipCap(piece), roundOver(): the memory round's judgement and its end;
//   resetCurrentWord(), isWordCompleted(), letterOnBar(letter): a letter of the word on the bar,
//   letterInSlot(letter): an arrived letter stands in its slot, bankWordScore(): the word's points,
//   lettersController: the word bar.
template <class Manager, class Piece>
class GameBody {
 public:
  using Cells = CellMap<Piece>;

  // The kept instance, else the one on the manager's object, else a new one there.
  static Manager* current();
  // The kept instance or null; never creates one.
  static Manager* existing() { return current_.get(); }

  // --- the grid and the cell map ---
  int capSize = 80;
  engine::Vector2 capsOriginPosition{0.f, 116.f};
  int kMaxX = CapPosition::kMaxX;
  int kMaxY = CapPosition::kMaxY;

  engine::Vector3 glPositionByCapPosition(CapPosition pos) const;
  CapPosition getCapPositionByGLPosition(engine::Vector2 gl) const;
  static bool CapPositionEqual(CapPosition a, CapPosition b) { return a.x == b.x && a.y == b.y; }
  // The neighbour cell in a direction; (-1, -1) for UNKOWN or any other value.
  static CapPosition neighbourPosition(CapPosition p, CapDirection d);
  static float getAngleByDir(CapDirection d);
  Piece* capByCap(const Piece* oneCap, CapDirection direction, const Cells& capsDic) const;
  Piece* capByCap(const Piece* oneCap, CapDirection direction) const;
  CapDirection twoCapsDirection(const Piece* a, const Piece* b) const;
  // The piece in a cell of the board's map, or null.
  Piece* capAt(CapPosition pos) const;
  std::vector<Piece*> capsByState(GameCharacterState s) const;
  // A piece that comes into a cell is told to the manager (cellTaken) once; one that is
  // already there changes nothing.
  void addSafeDic(CapPosition pos, Piece* oneCap);
  void removeSafeDic(CapPosition pos);
  // Moves a piece to a cell without telling the manager (it came to the board before).
  void changeCapPos(CapPosition pos, Piece* oneCap);
  void refreshCapsData();

  // --- the layers (null while the scene does not have them) ---
  engine::SceneObject* capsLayer() const;
  engine::SceneObject* shadowsLayer() const;
  engine::SceneObject* willRemovedLayer() const;

  // Waits fixed steps, adding up their lengths (32-bit), until the sum reaches
  // `seconds` (or, with `exceed`, is above it, which takes at least one step).
  engine::Task waitFixedSeconds(float seconds, bool exceed);
  // Fixed steps run since the first wait began (counted after each step's calls).
  long long fixedStepCount() const { return fixedStepCount_; }

  // --- the line search and the swap ---
  std::vector<Piece*> findhSameCapsByTargetCap(Piece* targetCap, const Cells& capsDic);
  void estimateSameColor(std::vector<Piece*>& sameColorCaps, Piece* targetCap, CapPosition pos1, CapPosition pos0,
                         const Cells& capsDic);
  void swapCapPos(Piece* oneCap, Piece* otherCap, bool checkSameCaps);
  void onSwapCapPosEndAndEnableTouch(Piece* oneCap, Piece* otherCap);
  void onNoSameColorWhenCapMoveEnd(Piece* oneCap, Piece* otherCap);
  void startFlipSetComboTimesAndMoveCount(bool isUseStep);
  void playCapFlipSound();

  // --- the cascade ---
  engine::Task updateFlipCap(float duration);
  void clearAllCategoryArr();
  void removeSameCapsAndAddNewCaps();
  void removeNodeAfterAnimation(Piece* cap);
  std::shared_ptr<NSBezierTo> moveWithParabola(Piece* cap, engine::Vector2 startPoint, engine::Vector2 endPoint,
                                               float deltaTime);
  void bubbleParticle(Piece* willRemovedCap);
  void onCapsFallEnd(std::vector<Piece*> animationFinishedCaps, float afterDelay);
  engine::Task onCapsFallEndIE(std::vector<Piece*> animationFinishedCaps, float afterDelay);
  void changeWillFlipStateByCap(Piece* aCap, Piece* touchCap);
  void changeWillFlipStateByCap(Piece* aCap, Piece* touchCap, Piece* nCap);
  void playCombosSound();

  // --- the moves count ---
  engine::Task countMovesLeft();

  // --- the score's shared steps ---
  // A batch's labels stand at the middle of its pieces.
  void displayFloatScores(const std::vector<Piece*>& caps, int currentScore);
  // The achievement keys of a removal of n caps at a combo count (without key 18).
  static std::vector<int> matchAchievementKeys(int n, int comboTimes);
  // The batch's achievements, and key 18 beyond kManyMatches matches; none for a special's batch.
  void achieveToGameCenter(int maxMatch);
  static constexpr int kManyMatches = 50000;

  // --- the memory round's opening ---
  void flipCap(Piece* touchCap);
  void flipCapToInside(Piece* aCap, Piece* bCap);

  // --- the bonus word ---
  bool isWordAddCompleted() const;
  IndexChar charByWordSpawn();
  void addLetters();
  void startLetterFlyAnimation(Piece* willRemovedCap);
  void litterFlyEnd(Letter* letter);
  engine::Task litterFlyEndIE();
  void clearCurrentWord();
  // The completion of the current word has started (one per word, whichever letter arrives last).
  bool wordCompletionStarted = false;

  // --- shared state ---
  engine::Handle<Piece> currentSelectCap;
  bool touchEnable = false;
  bool isSpecialMatching = false;
  int capsStartedCount = 0;
  engine::Handle<Piece> currentCheckedCap;
  int currentCheckedCapIndexer = 0;
  int maxCombos = 0;
  std::vector<engine::Handle<Piece>> letterCaps;
  std::vector<std::shared_ptr<PresentCaps>> presentCaps;
  std::vector<engine::Handle<Piece>> sameColorCaps;
  std::vector<engine::Handle<Piece>> displayCaps;
  std::vector<engine::Handle<Piece>> animationCaps;
  // The moves count's flags and result, its copy of the board and its lists.
  bool isAsyncOperating = false;
  bool needCountMovesLeft = false;
  int possibleMoves = 0;
  Cells copyCapsDic;
  std::vector<engine::Handle<Piece>> countedCaps;
  std::vector<engine::Handle<Piece>> lineCaps;
  std::vector<engine::Handle<Piece>> checkCaps;
  std::vector<engine::Handle<Piece>> lastHintCaps;
  // The frame time toward the moves count's next beat.
  float laterDetal = 0.f;
  // A fall's seconds per cell, and the fly-off's scale across and up.
  float kTimeCapFallingPerCapDuration = 0.1f;
  int kPadRadioWidth = 1;
  int kPadRadioHeight = 1;

  std::mutex _lock;

 protected:
  GameBody() = default;
  ~GameBody() = default;

  Manager& derived() { return static_cast<Manager&>(*this); }
  const Manager& derived() const { return static_cast<const Manager&>(*this); }

  // The one-second beat of frame time that starts the moves count on a settled board.
  void beatMovesCount();
  void stopCountingFixedSteps();

  static void animateWithShadow(Piece* cap, GameCharacterState s);
  // The word bar's transform, or null.
  engine::Transform* wordBar() const;

  // A removed piece's flight off the board on the removal layer (`flyLayer`), spinning,
  // with the effects' random draws; it is destroyed when the flight ends.
  void flyOff(Piece* w, engine::Random& fx, engine::Transform* flyLayer);
  // A new piece above the column of a removed cell (the column's n-th new one), in the map.
  void dropInAbove(Piece* fresh, CapPosition removedCell, std::vector<int>& columnCount);
  // The pieces above the removed cells fall into the gaps; then the test after the fall.
  void fallIntoGaps(const std::vector<CapPosition>& removedCells);

  static inline engine::Handle<Manager> current_;
  long long fixedStepCount_ = 0;
  int fixedStepHook_ = 0;
};

}  // namespace boardcore
