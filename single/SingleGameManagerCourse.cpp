// A round's course between its set-up and its end: the round clock started
// by the start banner, the help board shown once per player, the memory
// round's start, pause and resume, which HUD label shows, and the boards the
// round opens.
#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "board/BoardServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "single/puzzle/BoardSinglePuzzleRoundGoal.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "single/SingleSnapshot.h"

namespace {
// The kinds whose clock pauseGame stops and resumeGame starts again; for other kinds both calls do
// nothing.
bool clockedRow(SingleRoundType kind) { return kind == SingleRoundType::Arcade || kind == SingleRoundType::Memory; }
}  // namespace

void SingleGameManager::startArcade() {
  if (SingleTimeText* clock = singleTimeText.get()) clock->startCountTime();
}

void SingleGameManager::showHelpId() {
  if (!currentSingleRound) return;
  const std::string& id = currentSingleRound->helpId;
  // An empty id or "0" means the row has no help; any other id is also the type name of the board
  // to open.
  if (id.empty() || id == "0") return;
  GameManager* game = GameManager::current();
  // The record is created on first need, since the id is looked up in it and added to it below.
  if (!game->localSystemData) game->localSystemData = std::make_shared<LocalSystemData>();
  std::string& shown = game->localSystemData->helpIds;
  if (shown.find(id) != std::string::npos) return;
  // Shown ids form one string with a comma after each: "A" and then "B" give "A,B,". The id is
  // saved before the board opens, so a later call finds it and returns.
  shown += id + ",";
  game->saveLocalSystemData();
  openSingleBoard(id);
}

void SingleGameManager::pauseGame() {
  if (!clockedRow(rowType())) return;
  if (SingleTimeText* clock = singleTimeText.get()) clock->stopCountTime();
}

void SingleGameManager::resumeGame() {
  // Once the round has ended the clock stays stopped, even when a pause is lifted afterwards.
  if (!clockedRow(rowType()) || roundEnded_) return;
  if (SingleTimeText* clock = singleTimeText.get()) clock->startCountTime();
}

void SingleGameManager::showRoundLabel() {
  // One flag drives both labels in opposite ways, so they never show together; a missing row
  // counts as no puzzle and shows the clock.
  const bool puzzle = rowType() == SingleRoundType::Puzzle;
  if (SingleTimeText* clock = singleTimeText.get()) clock->object().setActive(!puzzle);
  if (SingleStepsBar* steps = singleStepsBar.get()) steps->object().setActive(puzzle);
}

void SingleGameManager::openSingleBoard(const std::string& typeName, const std::string& form, bool scaleIn) {
  // Listed before the opening is tried, so a board that does not open is in the list as well, and
  // the log line below can name it.
  boardsOpened.push_back(form.empty() ? typeName : typeName + "." + form);
  engine::Component* board = BoardServices::showBoard(typeName, scaleIn);
  if (!board) engine::Log::info("SingleGameManager: {} opens nothing here", boardsOpened.back());
  // The cast gives null for a null board as well as for another type, so no earlier return is
  // needed. For other boards the form appears only in boardsOpened.
  if (auto* puzzleEnd = dynamic_cast<BoardSinglePuzzleRoundGoal*>(board); puzzleEnd && !form.empty())
    puzzleEnd->showForm(form);
}

bool SingleGameManager::loadSnapshotOrFail(SingleRoundType type, SingleGameMode mode) {
  // Passing `why` keeps loadGameData from logging the reason itself; it becomes part of the one
  // message that failSetup stores and logs.
  std::string why;
  if (loadGameData(type, mode, &why)) return true;
  failSetup("the round snapshot under " + SingleSnapshot::key(type, mode) + " cannot be continued: " + why);
  return false;
}

bool SingleGameManager::checkGoalNumbers(const std::string& table) {
  const SingleRoundType kind = rowType();
  // A missing row has the kind Undefined and returns here, so the code below can rely on
  // currentSingleRound.
  if (kind != SingleRoundType::Classic && kind != SingleRoundType::Survival && kind != SingleRoundType::Arcade)
    return true;
  // goalNumber gives 0 for text that is no whole number above 0, so one comparison covers both bad
  // text and zero: "30" with "5" passes, "30" with "0" fails.
  if (goalNumber(currentSingleRound->reachParameter1) > 0 && goalNumber(currentSingleRound->reachParameter2) > 0)
    return true;
  failSetup("the round " + std::to_string(saveData->round) + " of \"" + table + "\" has the goal numbers \"" +
            currentSingleRound->reachParameter1 + "\" and \"" + currentSingleRound->reachParameter2 +
            "\", which are no whole numbers above 0");
  return false;
}
