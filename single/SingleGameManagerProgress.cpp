// The goal test after every settled move and what follows a round's end: the
// next run round with its carried score, the best score per kind, the bonus
// rounds, the end of the run, a puzzle round's stars, the no-move and time-up
// ends and the caps leaving the board by columns. Every end latches the round:
// a cascade or judgement that completes afterwards changes nothing.
#include <cmath>
#include <cstdlib>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "board/BoardServices.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/GameService.h"
#include "framework/actions/NSActions.h"
#include "framework/actions/TransformExtend.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "single/SinglePet.h"

namespace {
// Decides when a round is over and carries its result onward. displayGameProgress tests the goal
// by round type and leads to goNextRound, bonusRoundTimeup or a failed puzzle; noMove, gameOver
// and arcadeRoundTimeup are further ends. Each end first checks roundEnded_ and then calls
// endRound, so whichever comes first wins. A won round passes its score to the shared run record
// in GameManager, updates the player's records and opens a result board. The caps then slide away,
// at once or after a delay, depending on the round type.
constexpr float kOffBoardY = -40.f;
// The delayed removal and the puzzle hand-over wait for more than this many seconds.
constexpr float kEndDelay = 1.f;
constexpr const char* kPuzzleLeaderboardSetting = "puzzleLeaderboardId";
constexpr const char* kPuzzleResultBoard = "BoardSinglePuzzleRoundGoal";

// Tested against the round just finished, not the next one: winning round 3 sets isSingleMemory
// while the run record already says round 4.
bool isBonusAfter(int round) { return round == 3 || round == 9 || round == 15 || round == 19; }

// The speed is three screen heights a second whatever the start. With a height of 960, a cap at y
// 1400 travels 1440 units in 1440 / 2880 = 0.5 seconds.
std::shared_ptr<NSMoveTo> slideOff(SingleCap* cap) {
  const engine::Vector3 from = cap->transform().localPosition();
  const engine::Vector3 to{from.x, kOffBoardY, from.z};
  const float distance = std::fabs(from.y - to.y);
  const float duration = distance / (static_cast<float>(engine::Device::screenHeight()) * 3.f);
  return std::make_shared<NSMoveTo>(to, duration);
}

// Counts handles that still resolve, since an entry may outlast its cap.
int liveCaps(const SingleCapDictionary& dic) {
  int n = 0;
  dic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
    if (h.get()) ++n;
  });
  return n;
}
}  // namespace

// Returns 0 for a text that is not wholly a number from 1 to 1000000000, so 0 means no usable
// goal: "12a", "-5" and a value too large for strtol all give 0.
int SingleGameManager::goalNumber(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v <= 0 || v > 1000000000L) return 0;
  return static_cast<int>(v);
}

// The goal that lags behind decides. With goals of 60 removals and 20 moves, 45 removed after 20
// moves gives min(0.75, 1.0) = 0.75. If either goal is unusable the result is 0, which also keeps
// the division away from zero.
double SingleGameManager::goalProgress() const {
  const int removeGoal = goalNumber(saveData->reachParameter1);
  const int moveGoal = goalNumber(saveData->reachParameter2);
  if (removeGoal == 0 || moveGoal == 0) return 0.0;
  const double removed = static_cast<double>(saveData->currentRemovedCount) / removeGoal;
  const double moved = static_cast<double>(saveData->currentMoveCount) / moveGoal;
  return std::min(removed, moved);
}

// The limits are tried from the strictest, so star3 is expected to be the smallest. With 20 steps,
// 8 left, star3 10 and star2 15, 12 were used and the result is 2.
int SingleGameManager::puzzleStars(int steps, int stepsLeft, int star1, int star2, int star3) {
  const int used = steps - stepsLeft;
  if (used <= star3) return 3;
  if (used <= star2) return 2;
  if (used <= star1) return 1;
  return 0;
}

// Looks at the first two pets and the caps in their cells: they meet on the same cap or on direct
// neighbours. A missing pet or an empty cell counts as not met.
bool SingleGameManager::petsMeet() const {
  if (saveData->pets.size() < 2) return false;
  const SinglePet* male = saveData->pets[0].get();
  const SinglePet* female = saveData->pets[1].get();
  if (!male || !female) return false;
  const SingleCap* a = capAt(male->pos);
  const SingleCap* b = capAt(female->pos);
  if (!a || !b) return false;
  if (a == b) return true;
  for (int d = 0; d < 6; ++d)
    if (capByCap(a, static_cast<CapDirection>(d)) == b) return true;
  return false;
}

// Sets the latch that the other methods test on entry, and that also stops saveGame. Nothing here
// clears it again.
void SingleGameManager::endRound() {
  roundEnded_ = true;
  touchEnable = false;
  needCountMovesLeft = false;
}

// ---------------------------------------------------------------- the goal test

void SingleGameManager::displayGameProgress() {
  // Counted before the latch test, so tests that arrive after the end are included.
  ++goalTests;
  if (roundEnded_) return;
  switch (rowType()) {
    case SingleRoundType::Classic:
    case SingleRoundType::Survival:
    case SingleRoundType::Arcade:
      if (goalProgress() >= 1.0) {
        // The save must come before goNextRound: endRound sets the latch, and saveGame returns
        // without writing from then on.
        if (rowType() == SingleRoundType::Survival) saveGame();
        goNextRound();
      } else {
        // Whether a move is left is the settled board's own count to decide (it calls
        // noMove); the count kept here was made before the move.
        saveGame();
      }
      refreshProgressBar();
      break;
    case SingleRoundType::Memory:
      if (liveCaps(saveData->capDic) == 0) {
        bonusRoundTimeup();
        // Reached once per round, because the latch set by bonusRoundTimeup turns away later
        // tests.
        BoardServices::achieveByKey(14);
      }
      break;
    case SingleRoundType::Puzzle:
      // Tested before the steps, so a meeting on the very last step is still a win.
      if (petsMeet()) {
        const engine::Vector3 target{static_cast<float>(engine::Device::screenWidth()) + 50.f,
                                     static_cast<float>(engine::Device::screenHeight()) + 50.f, 0.f};
        for (auto& h : saveData->pets) {
          SinglePet* pet = h.get();
          if (!pet) continue;
          pet->clearTimeIndexer();
          pet->changeState(MCRoleState::Jump);
          TransformExtend::runActions(&pet->transform(),
                                      {std::make_shared<NSDelayTime>(0.12f), std::make_shared<NSMoveTo>(target, 2.f)});
        }
        goNextRound();
      } else if (saveData->currentSteps <= 0) {
        endRound();
        openSingleBoard(kPuzzleResultBoard, "Failed");
      }
      break;
    default: break;
  }
}

// goNextRoundNow does not test the latch itself. Called directly a second time, it would open
// another board and start the removal again.
void SingleGameManager::goNextRound() {
  if (roundEnded_) return;
  endRound();
  goNextRoundNow();
}

// ---------------------------------------------------------------- a won round

void SingleGameManager::recordBestScore() {
  GameManager* game = GameManager::current();
  if (!game->playerData) return;
  auto& best = game->playerData->singleRoundDatas;
  // The key is the round type alone, so all modes and difficulties of a type share one best score.
  auto it = best.find(saveData->roundType);
  if (it != best.end() && it->second) {
    if (saveData->score < it->second->score) return;
    it->second->score = saveData->score;
  } else {
    auto entry = std::make_shared<SingleRoundData>();
    entry->round = saveData->round;
    entry->score = saveData->score;
    entry->roundType = saveData->roundType;
    entry->difficulty = saveData->difficulty;
    entry->gameMode = saveData->gameMode;
    best[saveData->roundType] = entry;
  }
  game->saveSingleRoundData();
}

// A round beyond player->puzzleRound is a first win and gets a new record; any other is a replay,
// which can only raise the stars already held.
void SingleGameManager::recordPuzzleWin() {
  GameManager* game = GameManager::current();
  PlayerData* player = game->playerData.get();
  if (!player || !currentSingleRound) return;
  const int round = saveData->round;
  const int stars = puzzleStars(currentSingleRound->steps, saveData->currentSteps, currentSingleRound->star1,
                                currentSingleRound->star2, currentSingleRound->star3);
  auto& records = player->puzzleRoundDatas;
  // A negative count is taken as none yet, so the additions below start from zero.
  if (player->puzzleRound < 0) player->puzzleRound = 0;
  if (player->puzzleStars < 0) player->puzzleStars = 0;
  if (round > player->puzzleRound) {
    player->puzzleRound += 1;
    auto record = std::make_shared<RoundData>();
    record->round = round;
    record->score = saveData->score;
    record->star = stars;
    player->puzzleStars += stars;
    engine::GameService::shared().reportScore(engine::Settings::shared().text(kPuzzleLeaderboardSetting, ""),
                                              player->puzzleStars);
    game->savePlayerData();
    record->state = RoundState::PassedNotCollect;
    if (records.find(round) != records.end()) {
      engine::Log::error("puzzle roundDatas is exist , it must be not exist");
    } else {
      records.insert_or_assign(round, record);
      game->savePuzzleRoundData(true);
    }
    return;
  }
  auto held = records.find(round);
  if (held == records.end() || !held->second) {
    engine::Log::error("puzzle roundDatas is not exist round:{}", round);
    return;
  }
  RoundData& kept = *held->second;
  if (kept.star >= stars) return;
  // Only the improvement is added to the total: going from 1 star to 3 adds 2. An equal or worse
  // result has already returned.
  player->puzzleStars += stars - kept.star;
  game->savePlayerData();
  kept.star = stars;
  game->savePuzzleRoundData(true);
}

void SingleGameManager::goNextRoundNow() {
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  // The letter points are added first, so that the run record, the best score and the puzzle
  // record all include them. Zeroing letterScore keeps them from being paid twice.
  saveData->score += static_cast<float>(letterScore);
  letterScore = 0;
  run.round = saveData->round + 1;
  run.score = saveData->score;
  if (saveData->roundType == SingleRoundType::Puzzle) {
    recordPuzzleWin();
    startTask(puzzleHandOverIE());
  } else {
    recordBestScore();
    if (isBonusAfter(saveData->round)) game->isSingleMemory = true;
    // Winning round 20 makes run.round 21, which ends the run. From here on only saveData is read,
    // so nothing below depends on the run record outliving the clear.
    if (run.round > 20) {
      game->clearSingleRoundData(saveData->roundType, saveData->gameMode);
      openSingleBoard("BoardSingleRoundClearAll");
    } else {
      openSingleBoard("BoardSingleRoundGoal");
    }
  }
  if (saveData->roundType == SingleRoundType::Arcade)
    if (SingleTimeText* clock = singleTimeText.get()) clock->stopCountTime();
  // Puzzle and Memory caps leave after the delay, Survival caps stay on the board, and the other
  // types start leaving at once.
  switch (saveData->roundType) {
    case SingleRoundType::Puzzle:
    case SingleRoundType::Memory: startTask(removeRoundCapsIE()); break;
    case SingleRoundType::Survival: break;
    default: removeRoundCaps(); break;
  }
}

engine::Task SingleGameManager::puzzleHandOverIE() {
  engine::Task wait = waitFixedSeconds(kEndDelay, true);
  co_await std::move(wait);
  openSingleBoard(kPuzzleResultBoard, "Succeed");
}

// ---------------------------------------------------------------- the other ends

void SingleGameManager::noMove() {
  if (roundEnded_) return;
  endRound();
  // A puzzle without moves ends here: its caps stay, and the run record is not cleared.
  if (rowType() == SingleRoundType::Puzzle) {
    openSingleBoard(kPuzzleResultBoard, "NoMove");
    return;
  }
  GameManager* game = GameManager::current();
  game->isLoadingSingleData = false;
  // The latch is already set, so a move that settles later cannot save this run again after the
  // clear.
  game->clearSingleRoundData(saveData->roundType, saveData->gameMode);
  openSingleBoard("BoardSingleRoundNoMove");
  startTask(removeRoundCapsIE());
}

void SingleGameManager::testGameOver() { noMove(); }

void SingleGameManager::gameOver() {
  if (roundEnded_) return;
  endRound();
  openSingleBoard("BoardSingleRoundOver");
  startTask(removeRoundCapsIE());
}

void SingleGameManager::bonusRoundTimeup() {
  if (roundEnded_) return;
  endRound();
  if (SingleTimeText* clock = singleTimeText.get()) clock->stopCountTime();
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  game->currentSingleRoundData->score = saveData->score;
  // levelScore changes from the value the score is measured against to the gain itself: score 5200
  // and levelScore 5000 leave 200. A second pass would turn that into 5000, which the latch
  // prevents.
  saveData->levelScore = saveData->score - saveData->levelScore;
  openSingleBoard("BoardSingleBonusRoundClear", "", true);
  startTask(removeRoundCapsIE());
}

// Time running out ends the whole Arcade run, so its record is cleared, while bonusRoundTimeup
// carries the score on.
void SingleGameManager::arcadeRoundTimeup() {
  if (roundEnded_) return;
  endRound();
  GameManager::current()->clearSingleRoundData(saveData->roundType, saveData->gameMode);
  if (SingleTimeText* clock = singleTimeText.get()) clock->stopCountTime();
  openSingleBoard("BoardSingleRoundTimeup");
  startTask(removeRoundCapsIE());
}

// ---------------------------------------------------------------- caps leaving the board

void SingleGameManager::removeRoundCaps() { removeCapsByVerticalLine(); }

// Even columns start at row 1 and odd ones at row 0, matching the cells fillCell produces. The
// caps only slide out of view; capDic keeps its entries.
void SingleGameManager::removeCapsByVerticalLine() {
  for (int x = 0; x <= kMaxX; ++x)
    for (int y = x % 2 == 0 ? 1 : 0; y <= kMaxY; y += 2) {
      SingleCap* cap = capAt({x, y});
      if (!cap) continue;
      TransformExtend::runActions(&cap->transform(), {std::make_shared<NSDelayTime>(leaveDelay(x)), slideOff(cap)});
    }
}

// Moves the whole board at once, without the wait per column that removeCapsByVerticalLine adds.
void SingleGameManager::removeCapsByVLine() {
  saveData->capDic.forEach([](const std::string&, const engine::Handle<SingleCap>& h) {
    if (SingleCap* cap = h.get()) TransformExtend::runAction(&cap->transform(), slideOff(cap));
  });
}

// A coroutine: the caller goes on immediately and the caps start leaving once the wait is over.
engine::Task SingleGameManager::removeRoundCapsIE() {
  engine::Task wait = waitFixedSeconds(kEndDelay, true);
  co_await std::move(wait);
  removeRoundCaps();
}
