#pragma once
// The controller of the single-player board: one component on
// "_SingleGameManager" in the single-game scene (scene 4). It owns the round in
// play (saveData), the round's table row, the four layers the caps live on (one
// local space), the grid and the cell dictionary, the fill and the creation of
// every cap, the swap, the line search, the cascade with its removal, fall and
// refill, and the score of every removal. The grid, the cell map, the line
// search, the swap, the cascade loop and its fall and refill, the waits and the
// moves count's trigger are the shared body's (board/core/GameBody.h); the
// single-player game's own rules are here.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/net/ServerEnums.h"
#include "app/records/RecordEnums.h"
#include "app/scenes/SceneControllers.h"
#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "board/core/GameBody.h"
#include "board/IndexChar.h"
#include "board/OrderedDictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "single/SingleCapMatchData.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class SingleCap;
class SingleCapShadow;
class SingleCapsController;
class SingleShadowsController;
class SingleWillRemovedCapsController;
class SingleLettersController;
class SingleRocketCapsController;
class SingleProgressBar;
class SingleTimeText;
class SingleStepsBar;
class BtnSingleHint;
class SingleRound;
class PresentCaps;
class NSBezierTo;
class NSSequence;
class Letter;

class SingleGameManager : public engine::Component,
                          public SceneGameEntry,
                          public boardcore::GameBody<SingleGameManager, SingleCap> {
 public:
  static constexpr const char* OBJ_NAME = "_SingleGameManager";

  SingleGameManager();
  ~SingleGameManager() override;

  std::shared_ptr<SingleCapMatchData> saveData;
  std::shared_ptr<SingleRound> currentSingleRound;
  engine::Handle<SingleCapsController> capsController;
  engine::Handle<SingleShadowsController> shadowsController;
  engine::Handle<SingleWillRemovedCapsController> willRemovedCapsController;
  engine::Handle<SingleLettersController> lettersController;
  engine::Handle<SingleRocketCapsController> rocketCapsController;
  engine::Handle<SingleProgressBar> progressBar;
  engine::Handle<SingleTimeText> singleTimeText;
  engine::Handle<SingleStepsBar> singleStepsBar;
  engine::Handle<BtnSingleHint> btnSingleHint;
  int letterScore = 0;
  engine::Handle<SingleCap> nextCreatedCap;
  std::vector<engine::Handle<SingleCap>> _willRemovedCaps;
  OrderedDictionary<int, std::vector<engine::Handle<SingleCap>>> _allCategoryArr;
  int possibleMovesTest = 3;

  // --- round set-up ---
  void startGame() override;
  void loadGame() override;
  bool roundStarted() const override { return setupError_.empty(); }
  // Set-up failures end the round's start with this message logged (the board stays empty).
  const std::string& setupError() const { return setupError_; }
  SingleRoundDifficulty getDifficulty();
  int getRoundPath();
  void onAddCapsEnd();
  void addSpecifiedCaps();
  void achievementByCountSpecialCaps();
  // The table the round row of a kind is read from ("Data/Tables/Single/...").
  std::string roundTablePath(SingleRoundType type);

  // --- the round's course: banners, help, clock, pause ---
  void startArcade();
  void showHelpId();
  void startMemory();
  void pauseGame();
  void resumeGame();
  // A round in play at rest: touch on, no swap, cascade or special under way, the round not
  // ended, and every one of the board's cells holding a cap that stays.
  bool isSettledInPlay() const;
  static constexpr int kBoardCells = 60;
  // Shows the steps label in puzzle rows and the countdown label in every other row.
  void showRoundLabel();

  // --- the goal test and the round's ends ---
  // min(removed / goal 1, moves / goal 2); 0 when a goal number is no whole number above 0.
  double goalProgress() const;
  // A goal number as the run tables give it: a whole number above 0, else 0.
  static int goalNumber(const std::string& text);
  // The stars of a puzzle round won with `stepsLeft` of `steps` left.
  static int puzzleStars(int steps, int stepsLeft, int star1, int star2, int star3);
  // The puzzle characters stand on the same or neighbouring caps.
  bool petsMeet() const;
  void goNextRound();
  void goNextRoundNow();
  void bonusRoundTimeup();
  void arcadeRoundTimeup();
  void gameOver();
  void testGameOver();
  void removeRoundCaps();
  void removeCapsByVerticalLine();
  void removeCapsByVLine();
  engine::Task removeRoundCapsIE();
  // True from a round's end until the scene is loaded again: nothing turns touch on,
  // tests the goal, counts or saves afterwards.
  bool roundEnded() const { return roundEnded_; }
  // Seconds of the wait before the caps of column x start to leave.
  static float leaveDelay(int x) { return 0.3f + 0.15f * static_cast<float>(x); }

  // --- fill and creation ---
  void addCapsByHorizLineCheckSameCaps(bool isCheck);
  SingleCap* createNoMatchingCapByCapPos(CapPosition pos, bool isCheck);
  SingleCap* createCap();
  SingleCap* determineCreateCap(CapType type);
  void replaceCapWithType(SingleCap* oldCap, CapType type, CapColor capColor);
  // The cell visited at step i (0..59) of the fill.
  static CapPosition fillCell(int i);
  // Draws of the no-line test per cell before a plain colour that makes no line is taken.
  static constexpr int kMaxNoMatchDraws = 64;
  // Reads the round's present-caps table; false (and the set-up error kept) when none is usable.
  bool initPresentCapsList();
  // A cap of class "SingleCap" + number under the caps layer, or null (logged) without such a class.
  SingleCap* openCap(const std::string& className);

  // --- the swap's end and the cascade's own steps ---
  void onSwapCapPosEnd(SingleCap* oneCap, SingleCap* otherCap);
  void checkSameCap(SingleCap* touchcap);
  void flipWillRemovedCaps(const std::vector<SingleCap*>& willRemovedCaps);
  void removeSameCaps(std::vector<SingleCap*> willRemovedCaps, bool isAddCaps);
  void hideTouchCapAndRemoveFlipCaps(SingleCap* touchcap);
  // Goal tests run so far (the bot and tests watch it: one per settled move).
  int goalTests = 0;
  // Called with each removal before it is scored (the bot and tools watch it).
  std::function<void(const std::vector<SingleCap*>&)> removalListener;

  // --- moves left and hint ---
  // The trigger of the moves count, on one-second beats of frame time.
  void lateUpdate() override;
  // The count itself: swaps that make a line plus specials; keeps the hint.
  int countMovesNow();
  void hint();
  // The hint's price: 5 % of the score rounded half to even.
  static int hintCost(float score);

  // --- score ---
  void calculateScoreAndDisplayAnimations(const std::vector<SingleCap*>& willRemovedCaps);
  // The gain of a removal of n caps with the multiplier sum `a`, star points `b`,
  // at `round`, `difficulty` and `comboTimes`, in 64 bits and held at the 32-bit maximum.
  static int removalGain(int n, int a, int b, int round, int difficulty, int comboTimes);
  void displayFloatScoreByPosition(engine::Vector3 position, int currentScore, int maxMatch);
  std::shared_ptr<NSSequence> getDisplayFloatScoreAnimation(engine::Transform* tran);

  // --- the round record ---
  void saveGame();
  // False when there is no readable snapshot of the kind and mode: the reason goes to `why`
  // when given, else to the log.
  bool loadGameData(SingleRoundType type, SingleGameMode mode, std::string* why = nullptr);
  SingleCap* createCapWithData(const nlohmann::ordered_json& data);

  // --- the round's kind and services ---
  SingleRoundType rowType() const;
  bool isMemoryRound() const { return rowType() == SingleRoundType::Memory; }
  bool isPuzzleRound() const { return rowType() == SingleRoundType::Puzzle; }
  void playSoundEffect(const std::string& name) const;
  // Tells the puzzle characters standing on a cell that it was touched.
  void tellPetsOn(CapPosition cell);

  // --- the steps of the neighbouring rules: goal test, word bonus, memory round, characters, HUD ---
  void displayGameProgress();
  void noMove();
  void addRoundCapsMemory();
  void resetCurrentWord();
  bool isWordCompleted() const;
  void addLetterBackgrounds();
  void addLetter();
  // addLetter after a load, and a word saved complete (its last letter still flying at the save)
  // making way for a new one: only its completion clears a word, so it would stay on the bar.
  void restoreWordLetters();
  void setupPuzzleLayer();
  // False (and the set-up error kept) when a puzzle row's character cells are missing or off the board.
  bool checkPetCells(const std::string& table);
  // The two characters of a snapshot's cells (male first) straight on their cells; none for fewer than two.
  void restorePets(const std::vector<CapPosition>& cells);
  void refreshProgressBar();
  void addCountTime(int seconds);
  // --- the memory bonus round: pairing, turning face down, opening and judging pairs ---
  void flipCapsToInside();
  engine::Task flipCapsToInsideIE();
  void estimateFlipCap(SingleCap* touchCap);
  // False (and the set-up error kept) when a memory row's present caps name a kind that is not
  // plain: a black cap could never be turned up, a special would fire on the face-down board.
  bool checkMemoryPresentCaps();
  // --- the word bonus: the word's end, the letters' arrival and the completion ---
  // A removed cap's letter takes its slot on the bar; the word's points wait in letterScore
  // once it is complete. False for a letter of another word or one collected already.
  bool collectLetter(const IndexChar& letter);
  // The drop of the fill's step i (0..59) into its cell; the last one ends the fill.
  void runFillDrop(SingleCap* cap, int i);
  // Opens the board whose class name is `typeName` (with the canvas's scaling opening when
  // asked) and, when a form is named, asks for that form of it.
  void openSingleBoard(const std::string& typeName, const std::string& form = {}, bool scaleIn = false);
  // The boards this round opened, in order ("Type" or "Type.Form"; tools and tests read it).
  std::vector<std::string> boardsOpened;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // --- what the shared body asks (board/core/GameBody.h) ---
  friend class boardcore::GameBody<SingleGameManager, SingleCap>;
  void cellTaken(SingleCap*, SingleCap*) {}
  bool moveAllowed() const { return true; }
  void swapMadeLines(const std::vector<SingleCap*>&, SingleCap*, SingleCap*) {}
  bool touchAfterMove() const { return !roundEnded(); }
  std::vector<engine::Handle<SingleCap>>& removalBatch() { return _willRemovedCaps; }
  OrderedDictionary<int, std::vector<engine::Handle<SingleCap>>>& tagGroups() { return _allCategoryArr; }
  // Colour and black caps leave with a bubble and their bonus.
  static bool leavesWithBubble(const SingleCap* cap);
  void noMovesLeft() { noMove(); }
  bool roundOver() const { return roundEnded(); }
  // A letter of the current word whose slot is on the bar (arrived or on its way).
  bool letterOnBar(const IndexChar& letter) const;
  bool letterInSlot(const IndexChar& letter) const { return letterOnBar(letter); }
  // The word's points go to the score.
  void bankWordScore();

  void failSetup(const std::string& message);
  // Reads the row of `saveData.round` from `table`; false (and the error kept) when there is none.
  bool readRoundRow(const std::string& table);
  void destroyCap(SingleCap* cap);
  CapColor colourWithoutLine(CapPosition pos);

  // Latches the end of the round: touch off for good.
  void endRound();
  // Reads the snapshot of (type, mode) into saveData; false (and the set-up error kept)
  // when there is none or it does not read whole.
  bool loadSnapshotOrFail(SingleRoundType type, SingleGameMode mode);
  // False (and the set-up error kept) when a run row's goal numbers are no whole numbers above 0.
  bool checkGoalNumbers(const std::string& table);
  void recordPuzzleWin();
  void recordBestScore();
  engine::Task puzzleHandOverIE();
  bool roundEnded_ = false;
  // The word list was found empty once in this round (the round goes without a word).
  bool wordListEmptyLogged_ = false;
  std::string setupError_;
  // The cells the hint caps were found in.
  std::vector<CapPosition> hintCells_;
};
