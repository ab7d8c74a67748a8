#pragma once
// The controller of the online board game: one component on "_CoreGameManager"
// in the board-game scene. It owns the round in play (saveData), the round's
// table rows, the layers the pieces live on and the lists the cascade works
// with; it starts a round, fills the board and makes every new piece. The grid,
// the cell map, the swap, the cascade loop and the moves count's trigger are the
// shared body's (board/core/GameBody.h); the board game's own rules are here.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "app/scenes/SceneControllers.h"
#include "board/CapEnums.h"
#include "board/CapMatchData.h"
#include "board/CapPosition.h"
#include "board/core/GameBody.h"
#include "board/IndexChar.h"
#include "board/OrderedDictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class Cap;
class CapShadow;
class CapsController;
class IceController;
class ShadowsController;
class LockController;
class UseItemController;
class WillRemovedCapsController;
class LettersController;
class Letter;
class TargetController;
class ItemsController;
class RocketCapsController;
class PresentCaps;
class ClassicRound;
class ClassicRoundBig;
class ConsumeItem;
class ConsumeItemColor;
class BoardColorSelect;
class RoundItemBase;
class NSBezierTo;
class NSSequence;
class ProgressBar;
class ActivityTimeText;
class StepsText;
enum class RoundItemType : int;

class CoreGameManager : public engine::Component,
                        public SceneGameEntry,
                        public boardcore::GameBody<CoreGameManager, Cap> {
 public:
  static constexpr const char* OBJ_NAME = "_CoreGameManager";

  CoreGameManager();
  ~CoreGameManager() override;

  // --- round start and the fill ---
  void startGame() override;
  void initPresentCapsList();
  void addCapsByHorizLineCheckSameCaps(bool isCheck);
  Cap* createNoMatchingCapByCapPos(CapPosition pos, bool isCheck);
  Cap* createCap(int maxMatch);
  Cap* determineCreateCap(CapType type);
  void onAddCapsEnd();
  // The cell visited at step i (0..59) of the fill and its target point on the pieces layer.
  engine::Vector2 fillTargetPoint(int i) const;

  // Bounds of the no-line redraw of one fill cell.
  static constexpr int kMaxNoMatchDraws = 64;

  // --- the board's own services ---
  RoundType roundType() const;
  bool isMemoryRound() const;
  void playSoundEffect(const std::string& name) const;
  // Set-up failures end the round's start with this message logged (the board stays empty).
  const std::string& setupError() const { return setupError_; }
  bool roundStarted() const override { return setupError_.empty(); }

  // --- input and swap ---
  void onSwapCapPosEnd(Cap* oneCap, Cap* otherCap);
  // --- matching and cascade ---
  void checkSameCap(Cap* touchcap);
  void flipWillRemovedCaps(const std::vector<Cap*>& caps);
  void hideTouchCapAndRemoveFlipCaps(Cap* touchcap);
  void addWillRemovedCaps(Cap* cap);
  void removeSameCaps(std::vector<Cap*> willRemovedCaps, bool isAddCaps);
  // --- what the cascade calls: blockers, score, the removed piece's flight, the goal test ---
  void clearSpecifiedCapsDic();
  void checkHackerCaps(Cap* tCap);
  void calculateScoreAndDisplayAnimations(const std::vector<Cap*>& willRemovedCaps);
  void displayGameProgress();
  // --- score, floating scores and board achievements ---
  // Points of a batch of n caps with the multiplier sum m and `stars` stars:
  // n × (m + 2|n − 3|) + 10 × stars, doubled for each cascade step after the
  // first, up to the largest 32-bit value.
  static int batchPoints(int n, int multiplier, int stars, int comboTimes);
  void displayFloatScoreByPosition(engine::Vector3 position, int currentScore, int maxMatch);
  void displayFloatScoreByParent(engine::SceneObject* parent, int currentScore);
  std::shared_ptr<NSSequence> getDisplayFloatScoreAnimation(engine::Transform* tran);
  // Called with each removal batch before it is counted (the bot and tools watch the count).
  std::function<void(const std::vector<Cap*>&)> batchListener;
  // --- goal test and round end ---
  // The goal number of the round row (0 when it is not a whole number).
  int goalNumber() const;
  bool checkSteps();
  void goNextRound();
  engine::Task goNextRoundIE();
  void buySteps();
  void gameOver();
  void noMove();
  void pauseGame();
  void resumeGame();
  void removeRoundCaps();
  engine::Task removeRoundCapsIE();
  void removeCapsByVerticalLine();
  void removeCapsByVLine();
  // The bonus per step left at a win.
  static constexpr int kStepBonus = 1000;
  // --- memory and arcade rounds, special modes, the bonus word ---
  void flipCapsToInside();
  engine::Task flipCapsToInsideIE();
  void startMemory();
  void estimateFlipCap(Cap* touchCap);
  void doActivityMemoryRoundTimeup(bool isOK);
  void doActivityArcadeRoundTimeup();
  void realTimeupActivityArcadeRound();
  void addSpecialMode(RoundItemType type);
  // A random cap on a free cell (a colour cap on a cell without items), or null.
  Cap* getSpecialModeRandomCaps();
  void changeSpecialMode(RoundItemType type);
  void removeSpecialMode();
  void checkSpecifiedCapsDic();
  bool isWordCompleted();
  int getWordScore(int length);
  // Whether a letter is the current word's letter at its index (both word arrays reach it).
  bool letterOfCurrentWord(const IndexChar& letter) const;
  // Collects a removed cap's letter: false, and nothing changed, for a letter of
  // another word or one collected already. The word's points wait in letterScore.
  bool collectLetter(const IndexChar& letter);
  // --- save and load ---
  void saveGame();
  void loadGame() override;
  void loadGameData(int round);
  Cap* createCapWithData(const nlohmann::ordered_json& data);
  // --- hint and moves count ---
  void hint();
  void noMoveConfirm();
  // --- round set-up and targets ---
  void setupRoundTypeClassicTarget();
  void setupRoundTypeSpecifiedTarget();
  void setupRoundTypeIceTarget();
  void setupRoundTypeLockTarget();
  void setupRoundTypeLockLayer3Target();
  void setupRoundTypeLockCapTarget();
  void setupRoundTypeCollectCoinTarget();
  void initRandomSpecified();
  void addSpecifiedCaps();
  void addRandomSpecifiedCaps();
  // The candidate cells of the random given pieces as "x_y", in draw order (52 without the bottom cells, else 60).
  static std::vector<std::string> randomSpecifiedCandidates(bool leaveOutBottom);
  void addSpecifiedCapsDic(Cap* cap);
  void removeSpecifiedCapsDic(Cap* cap);
  void checkCurrentTargetDic(Cap* cap);
  // --- items, coins, letters, pets, memory and arcade rounds, score, HUD ---
  // One board item of a kind on a cell, registered in the item map; null for kind None or an unknown kind.
  RoundItemBase* createRoundItem(RoundItemType roundItemType, CapPosition capPos);
  void addSpecifiedPositions();
  void addRandomSpecifiedPositions();
  void addCoins();
  void checkRoundTarget(CapPosition pos);
  void addLetterBackgrounds();
  void resetCurrentWord();
  void addRoundCapsMemory();
  void startActivityArcade();
  void setupPuzzleLayer();
  // The two cells of a pets' text "x,y|x,y" that are written as numbers (fewer when not).
  static std::vector<CapPosition> petCells(const std::string& petCapPositions);
  // A tap or a drag start on a cell wakes the pets whose cap stands there (Puzzle rounds).
  void tellPetsOnCell(CapPosition cell);
  void addItems();
  void addMoneyItems();
  // A new piece of a kind and colour in the old piece's cell (bonus, cell and letter taken over); the old
  // piece and its shadow are destroyed. Nothing is counted.
  Cap* replaceCapWithType(Cap* oldCap, CapType type, CapColor capColor);
  void openConsumeItemBoardColorSelect(std::shared_ptr<ConsumeItem> item);
  void closeConsumeItemBoardColorSelect();
  void setProgressBar();
  void refreshProgressBar();
  void achievementByCountSpecialCaps();
  CapColor getBombColor();
  // --- blockers and special caps ---
  void flipHackerCaps();
  Cap* getRandomCapsForSpecialCap(CapType capType);
  CapColor getMaxCountBombColor();
  CapType getMaxCountType();
  void checkLockCapItem(Cap* cap);
  // The first steps of every special cap's tap: false (nothing done) unless touch
  // is on and a step may be used; then touch off, the move counted, a step used.
  bool startSpecialTap(bool setUseTools);
  // A special's hit: the cap turns over with its sound and leaves with the special's batch.
  void hitCap(Cap* cap);
  // Counts a count-down blocker down once per batch; true when it is to leave.
  bool countDownOncePerBatch(Cap* cap);
  // A new piece of a colour kind in the old one's cell (shadow, position, bonus and letter
  // taken over, the old piece hidden and left to the caller).
  Cap* convertCapTo(Cap* oldCap, CapType kind);

  // --- fields ---
  std::shared_ptr<CapMatchData> saveData;
  std::shared_ptr<ClassicRound> currentClassicRound;
  std::shared_ptr<ClassicRoundBig> currentClassicRoundBig;
  std::shared_ptr<ConsumeItem> currentConsumeItem;
  std::shared_ptr<ConsumeItemColor> currentConsumeItemColor;
  engine::Handle<BoardColorSelect> boardColorSelect_;
  // Set on the win's first frame; the round's input stays off from then on.
  bool roundWon = false;
  // Set when a memory or arcade activity round has ended; its end runs once.
  bool activityEnded = false;
  bool useItem = false;
  bool useTools = false;
  float letterScore = 0.f;
  std::vector<int> defineMatch;
  std::vector<engine::Handle<Cap>> removeCountSpecifiedCaps;
  std::vector<engine::Handle<Cap>> willRemoveSpecifiedCaps;
  std::vector<CapType> presentCapTypes;
  int lastBombIndex = -1;
  OrderedDictionary<CapType, int> bombCountDic;
  std::vector<engine::Handle<Cap>> willRemovedCaps;
  OrderedDictionary<int, std::vector<engine::Handle<Cap>>> allCategoryArr;
  std::vector<engine::Handle<Cap>> specialModeRandomCaps;
  std::vector<engine::Handle<Cap>> randomCapsForSpecialCaps;
  std::vector<CapPosition> willRemoveCapPositions;
  std::vector<CapPosition> willAddCapPositions;
  std::vector<std::string> changeSpecialModeHasKeys;
  bool onAddCapsEndExed = false;
  // The cell keys the hint pieces stood under when the count chose them.
  std::vector<std::string> lastHintKeys;

  // Layers and HUD holders, found by their objects' names when the controller awakes.
  engine::Handle<CapsController> capsController;
  engine::Handle<IceController> iceController;
  engine::Handle<ShadowsController> shadowsController;
  engine::Handle<LockController> lockController;
  engine::Handle<UseItemController> useItemController;
  engine::Handle<WillRemovedCapsController> willRemovedCapsController;
  engine::Handle<LettersController> lettersController;
  engine::Handle<TargetController> targetController;
  engine::Handle<ItemsController> itemsController;
  engine::Handle<ProgressBar> progressBar;
  engine::Handle<ActivityTimeText> activityTimeText;
  engine::Handle<engine::SceneObject> btnHint;
  engine::Handle<StepsText> stepsText;
  engine::Handle<RocketCapsController> rocketCapsController;

 protected:
  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  // Reads the round's group row and round row; false (and the error kept) when either is missing.
  bool loadRoundRows();
  // Rejects present-caps tables the fill cannot draw from; false (and the error kept) when it cannot start.
  bool checkPresentCaps();
  // Rejects round rows the set-up cannot build (present caps, goal text, fixed pieces); false (logged) when so.
  bool checkRoundRow();
  CapShadow* makeCapShadow();
  // A given piece of a kind and colour on a cell (with its shadow), stored in the cell map.
  Cap* placeGivenPiece(CapType kind, CapColor colour, CapPosition cell);
  // The colour-cap swaps and specials of the board as the count walks them (the count's own step).
  int countMovesNow();
  void failSetup(const std::string& message);
  Cap* makeCapOfClass(const std::string& className);
  // A present colour kind that makes no line at `pos`, or Uninitialized when none does.
  CapType colourWithoutLine(CapPosition pos);
  bool makesLineOrForbidden(Cap* piece, CapPosition pos);
  // The drop of fill step i (0..59) onto its cell; the last one ends the fill.
  void runFillDrop(Cap* piece, int i);
  void rejectFillPiece(Cap* piece);
  // Rejects round rows whose goal the goal test cannot read or whose star
  // scores do not rise to a three-star score above 0; false (logged) when so.
  bool checkRoundGoalAndStars();
  // Rejects rounds without words, memory goals above the caps on the board and
  // Puzzle rounds whose pets' cells are not two cells of the board; false (logged) when so.
  bool checkWordMemoryAndPets();
  // Opens a board the round's end relies on; a stand-in board gets the answers its opener relies on.
  engine::Component* openRoundBoard(const std::string& typeName, bool scaleIn);

  // --- what the shared body asks (board/core/GameBody.h) ---
  friend class boardcore::GameBody<CoreGameManager, Cap>;
  // A piece that comes into the cell map is counted once; one replaced in its cell stops counting.
  void cellTaken(Cap* before, Cap* piece);
  // A move uses a step: in a round that counts steps none starts without one, whatever
  // boards stand over the board (the steps offer is opened instead, as for a special's tap).
  bool moveAllowed() { return checkSteps(); }
  // The swapped pieces that stand in the lines made turn over with them.
  void swapMadeLines(const std::vector<Cap*>& lines, Cap* oneCap, Cap* otherCap);
  bool touchAfterMove() const { return true; }
  std::vector<engine::Handle<Cap>>& removalBatch() { return willRemovedCaps; }
  OrderedDictionary<int, std::vector<engine::Handle<Cap>>>& tagGroups() { return allCategoryArr; }
  // Pieces below the specials leave with a bubble and their bonus.
  static bool leavesWithBubble(const Cap* piece);
  void noMovesLeft() { noMoveConfirm(); }
  bool roundOver() const { return activityEnded || roundWon; }
  bool letterOnBar(const IndexChar& letter) const { return letterOfCurrentWord(letter); }
  // An arrived letter of the current word whose slot shows it.
  bool letterInSlot(const IndexChar& letter) const;
  // The word's points go to the score and the progress bar.
  void bankWordScore();

  std::string setupError_;
};
