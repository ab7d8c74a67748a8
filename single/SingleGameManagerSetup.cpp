// A round's start: the row of the round from its table by kind and difficulty,
// the fixed caps, the fill, and what happens when the fill has settled.
#include <algorithm>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/RoundChapters.h"
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/PlacementTables.h"
#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"
#include "single/SingleCap.h"
#include "single/SingleCapKinds.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "single/SinglePet.h"

#include "app/records/SingleRound.h"

namespace {
constexpr const char* kTables = "Data/Tables/Single/";
}

// Asking for the difficulty of an Activity run also sets it: the round picks a band and the result
// overwrites run->difficulty. Round 9 gives Medium, 10 Hard, 16 Mad; a round outside the bands
// gives Easy. Other modes return the stored value.
SingleRoundDifficulty SingleGameManager::getDifficulty() {
  auto& run = GameManager::current()->currentSingleRoundData;
  if (!run) return SingleRoundDifficulty::Easy;
  if (run->gameMode != SingleGameMode::Activity) return run->difficulty;
  const int r = run->round;
  SingleRoundDifficulty d = SingleRoundDifficulty::Easy;
  if (r >= 4 && r <= 9)
    d = SingleRoundDifficulty::Medium;
  else if (r >= 10 && r <= 15)
    d = SingleRoundDifficulty::Hard;
  else if (r >= 16 && r <= 19)
    d = SingleRoundDifficulty::Mad;
  run->difficulty = d;
  return d;
}

// Activity runs share the tables numbered 1 whatever their round's difficulty. Other runs use the
// enum's value as the number, so renumbering SingleRoundDifficulty would select other tables.
int SingleGameManager::getRoundPath() {
  auto& run = GameManager::current()->currentSingleRoundData;
  if (!run || run->gameMode == SingleGameMode::Activity) return 1;
  return static_cast<int>(run->difficulty);
}

// Needs saveData->round set beforehand, as a Puzzle table is found through the chapter that holds
// that round. A kind with no case here, or a puzzle round without a chapter, yields an empty path.
std::string SingleGameManager::roundTablePath(SingleRoundType type) {
  switch (type) {
    case SingleRoundType::Classic: return kTables + std::string("SingleClassicRound_") + std::to_string(getRoundPath());
    case SingleRoundType::Arcade: return kTables + std::string("SingleArcadeRound_") + std::to_string(getRoundPath());
    case SingleRoundType::Survival:
      return kTables + std::string("SingleSurvivalRound_") + std::to_string(getRoundPath());
    case SingleRoundType::Puzzle: {
      auto chapter = GameManager::current()->getPuzzleRoundBigByRound(saveData->round);
      return chapter ? kTables + std::string("SinglePuzzleRound_") + std::to_string(chapter->id()) : std::string();
    }
    default: return {};
  }
}

// A thrown error and a null row end alike: failSetup() gets the reason and the caller must stop on
// false. After true, currentSingleRound can be dereferenced without a check.
bool SingleGameManager::readRoundRow(const std::string& table) {
  try {
    currentSingleRound = NSEntityFactory::create<SingleRound>(saveData->round, table);
  } catch (const std::exception& e) {
    currentSingleRound.reset();
    failSetup("the round " + std::to_string(saveData->round) + " has no row in \"" + table + "\": " + e.what());
    return false;
  }
  if (!currentSingleRound) {
    failSetup("the round " + std::to_string(saveData->round) + " has no row in \"" + table + "\"");
    return false;
  }
  return true;
}

// Copies the run into saveData, reads and checks the round's row, then takes one of three ways: a
// memory board, a board continued from a snapshot, or a fresh fill. A failed step returns before a
// start board opens.
void SingleGameManager::startGame() {
  setupError_.clear();
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  engine::Log::info("GameManager.current.currentSingleRoundData.gameMode:{}", NSEnumName(run.gameMode));
  auto copyRun = [&] {
    saveData->roundType = run.roundType;
    saveData->difficulty = getDifficulty();
    saveData->gameMode = run.gameMode;
  };
  std::string table;
  bool fromSnapshot = false;
  if (game->isSingleMemory) {
    game->isSingleMemory = false;
    // Here the round is a row of the memory table, not the run's round: run round 9 reads row 1,
    // run round 10 reads row 2.
    saveData->round = run.round > 9 ? 2 : 1;
    copyRun();
    table = kTables + std::string("MemoryClassicRound");
  } else {
    saveData->round = run.round;
    copyRun();
    switch (run.roundType) {
      case SingleRoundType::Classic:
      case SingleRoundType::Arcade:
        // Later rounds keep the score carried in the run, which is added to saveData->score after
        // the row is read.
        if (run.round == 1) run.score = 0;
        break;
      case SingleRoundType::Puzzle: run.score = 0; break;
      case SingleRoundType::Survival:
        if (run.round > 1) {
          if (!loadSnapshotOrFail(SingleRoundType::Survival, run.gameMode)) return;
          fromSnapshot = true;
          saveData->round = run.round;
          saveData->currentRemovedCount = 0;
          saveData->currentMoveCount = 0;
          // Kind and difficulty go from the snapshot to the run before roundTablePath() is called,
          // because the path is built from run.roundType and run.difficulty.
          run.roundType = saveData->roundType;
          run.difficulty = saveData->difficulty;
          // The carried score holds the snapshot's and what was banked after it (a pending
          // word bonus, a bonus round's points); it replaces the snapshot's.
          saveData->score = std::max(saveData->score, run.score);
        }
        // A continued board already has the carried score in saveData, and run.score is added once
        // more below. With 500 in the snapshot and 800 in the run, the total is 800; without this
        // zero it would be 1600.
        run.score = 0;
        break;
      default: break;
    }
    table = roundTablePath(run.roundType);
  }
  engine::Log::info("saveData.gameMode:{}", NSEnumName(saveData->gameMode));
  if (!readRoundRow(table) || !checkGoalNumbers(table) || !checkPetCells(table)) return;
  saveData->currentSteps = currentSingleRound->steps;
  saveData->reachParameter1 = currentSingleRound->reachParameter1;
  saveData->reachParameter2 = currentSingleRound->reachParameter2;
  saveData->petCapPositions = currentSingleRound->petCapPositions;
  saveData->score += run.score;
  saveData->levelScore = saveData->score;
  if (!initPresentCapsList()) return;
  showRoundLabel();
  // copyRun() stored the run's own kind even for a memory round, so rowType() is asked instead of
  // saveData. Touch is not enabled on this path; the memory start board calls startMemory() on its
  // button.
  if (rowType() == SingleRoundType::Memory) {
    if (!checkMemoryPresentCaps()) return;
    addCapsByHorizLineCheckSameCaps(false);
    addRoundCapsMemory();
    if (BtnSingleHint* hint = btnSingleHint.get()) hint->object().setActive(false);
    openSingleBoard("BoardSingleRoundStartMemory");
    return;
  }
  // The caps came with the snapshot, so no fixed caps or fill are added, and touch is opened here
  // rather than in onAddCapsEnd().
  if (fromSnapshot) {
    needCountMovesLeft = true;
    addLetterBackgrounds();
    restoreWordLetters();
    refreshProgressBar();
    BoardServices::playBackgroudMusic("Audio/bg", 1.f);
    touchEnable = true;
    openSingleBoard("BoardSingleRoundStart");
    return;
  }
  // Fixed caps go in before the fill, because addSpecifiedCaps() skips a row whose cell is already
  // taken.
  addSpecifiedCaps();
  addCapsByHorizLineCheckSameCaps(true);
  needCountMovesLeft = true;
  addLetters();
  openSingleBoard("BoardSingleRoundStart");
}

// Resumes a stored round. The run's kind and mode pick the snapshot; then the run takes over the
// snapshot's round, kind and difficulty, on which the table path depends. The stored score is
// kept, with nothing added.
void SingleGameManager::loadGame() {
  setupError_.clear();
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  if (!loadSnapshotOrFail(run.roundType, run.gameMode)) return;
  run.round = saveData->round;
  run.roundType = saveData->roundType;
  run.difficulty = saveData->difficulty;
  run.score = 0;
  std::string table;
  switch (saveData->roundType) {
    case SingleRoundType::Classic:
    case SingleRoundType::Survival:
    case SingleRoundType::Arcade: table = roundTablePath(saveData->roundType); break;
    default: table = kTables + std::string("SingleClassicRound_1"); break;
  }
  if (saveData->roundType == SingleRoundType::Arcade) startArcade();
  if (!readRoundRow(table) || !checkGoalNumbers(table)) return;
  // Only the goal numbers come from the row. Copying the steps as startGame() does would give a
  // resumed round its full count back.
  saveData->reachParameter1 = currentSingleRound->reachParameter1;
  saveData->reachParameter2 = currentSingleRound->reachParameter2;
  if (!initPresentCapsList()) return;
  showRoundLabel();
  needCountMovesLeft = true;
  addLetterBackgrounds();
  restoreWordLetters();
  refreshProgressBar();
  BoardServices::playBackgroudMusic("Audio/bg", 1.f);
  openSingleBoard("BoardSingleRoundStart");
  touchEnable = true;
}

void SingleGameManager::addSpecifiedCaps() {
  if (!currentSingleRound || currentSingleRound->specifiedCapsPath.empty() ||
      currentSingleRound->specifiedCapsPath == "0")
    return;
  std::vector<std::shared_ptr<SpecifiedCaps>> rows;
  try {
    rows = NSEntityFactory::createByName<SpecifiedCaps>(currentSingleRound->specifiedCapsPath);
  } catch (const std::exception& e) {
    // An unreadable table costs the round its fixed caps but does not stop it, unlike a missing
    // round row.
    engine::Log::error("SingleGameManager: the fixed-caps table \"{}\" cannot be read: {}",
                       currentSingleRound->specifiedCapsPath, e.what());
    return;
  }
  for (auto& row : rows) {
    const CapPosition cell{row->posX, row->posY};
    // Each cap is entered before the next row is checked, so of two rows naming one cell the first
    // wins and the second is skipped.
    if (!cell.isOnBoard() || capAt(cell)) {
      engine::Log::error("SingleGameManager: the fixed cap of row {} stands on {}, which is no free cell; skipped",
                         row->id(), cell.ToPosKey());
      continue;
    }
    SingleCap* cap = openCap(SingleCapKinds::className(static_cast<int>(row->capType)));
    if (!cap) continue;
    cap->setCapTypeAndColor(row->capType, row->capColor);
    SingleCapShadow* shadow = openBoardTemplate<SingleCapShadow>("SingleCapShadow", shadowsLayer());
    cap->setCapShadow(shadow);
    if (shadow) shadow->setCap(cap);
    cap->setCapPosition(cell);
    addSafeDic(cell, cap);
  }
}

// Touch opens after the puzzle characters are set up, and stays closed if the round has ended. A
// memory round leaves touch as it is, and neither memory nor puzzle rounds are saved here.
void SingleGameManager::onAddCapsEnd() {
  const SingleRoundType kind = rowType();
  if (kind == SingleRoundType::Puzzle) {
    setupPuzzleLayer();
    for (auto& h : saveData->pets)
      if (SinglePet* pet = h.get()) pet->startCheckPositon();
  }
  if (kind != SingleRoundType::Memory) touchEnable = !roundEnded_;
  if (kind != SingleRoundType::Memory && kind != SingleRoundType::Puzzle) saveGame();
  achievementByCountSpecialCaps();
}

void SingleGameManager::achievementByCountSpecialCaps() {
  if (BoardServices::achieveIsCompletedByKey(12) && BoardServices::achieveIsCompletedByKey(13)) return;
  int specials = 0, blacks = 0;
  saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
    const SingleCap* c = h.get();
    if (!c) return;
    if (static_cast<int>(c->type) >= 300) ++specials;
    if (c->type == CapType::Black) ++blacks;
  });
  // At least 15 must stand on the board at the same time; 14 is not enough, and counts do not
  // carry over between calls.
  if (specials > 14) BoardServices::achieveByKey(12);
  if (blacks > 14) BoardServices::achieveByKey(13);
}
