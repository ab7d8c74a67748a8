// A round's set-up from the run hand-over: the difficulty rule, the table of
// each kind, what the hand-over carries into a round (score, survival board
// and counters, the memory row), the help board once, pause and resume, the
// count achievements, and rounds that cannot be set up.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSTableReader.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleGameScene.h"
#include "single/SingleHud.h"
#include "single/SingleSnapshot.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Writes a run record, lets the manager set up a round from it, and reads the outcome from
// saveData, the recorded boards and the error text. There are two ways in: startGame() for a new
// round and loadGame() for one that continues from its snapshot. Tests that need an altered record
// or table use prepareRound(), make the change and only then start, since set-up reads both. Tests
// about a stored round use two harnesses, the second on the same device.
SingleRoundData& handOver(int round, SingleRoundType kind, SingleGameMode mode, int difficulty = 1) {
  auto run = std::make_shared<SingleRoundData>();
  run->round = round;
  run->roundType = kind;
  run->gameMode = mode;
  run->difficulty = static_cast<SingleRoundDifficulty>(difficulty);
  GameManager::current()->currentSingleRoundData = run;
  return *run;
}

SingleRoundData& run() { return *GameManager::current()->currentSingleRoundData; }

bool opened(const SingleGameManager& gm, const std::string& board) {
  return std::find(gm.boardsOpened.begin(), gm.boardsOpened.end(), board) != gm.boardsOpened.end();
}
}  // namespace

// Only the scene is built, as the rule needs no started round. In Activity mode the round decides:
// up to 3 Easy, 4 to 9 Medium, 10 to 15 Hard, 16 to 19 Mad, and Easy again from 20.
TEST(SingleSetupTest, DifficultyByModeAndRound) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  struct Case {
    int round;
    SingleRoundDifficulty d;
  } cases[] = {{1, SingleRoundDifficulty::Easy},   {3, SingleRoundDifficulty::Easy},
               {4, SingleRoundDifficulty::Medium}, {9, SingleRoundDifficulty::Medium},
               {10, SingleRoundDifficulty::Hard},  {15, SingleRoundDifficulty::Hard},
               {16, SingleRoundDifficulty::Mad},   {19, SingleRoundDifficulty::Mad},
               {20, SingleRoundDifficulty::Easy},  {21, SingleRoundDifficulty::Easy}};
  for (const Case& c : cases) {
    // The record comes in as 3 each time, so the checks show that Activity mode ignores that value
    // and overwrites it.
    handOver(c.round, SingleRoundType::Classic, SingleGameMode::Activity, 3);
    EXPECT_EQ(gm.getDifficulty(), c.d) << c.round;
    EXPECT_EQ(run().difficulty, c.d);  // written back
    EXPECT_EQ(gm.getRoundPath(), 1);
  }
  // In Single mode the record's difficulty stands: round 16 would be Mad by the rule above but
  // stays Hard, and the path number is 3.
  handOver(16, SingleRoundType::Classic, SingleGameMode::Single, 3);
  EXPECT_EQ(gm.getDifficulty(), SingleRoundDifficulty::Hard);
  EXPECT_EQ(gm.getRoundPath(), 3);
}

// The number at the end of a table's name is the difficulty in Single mode. Activity uses table 1
// even when the record says 3.
TEST(SingleSetupTest, TablesByKindModeAndDifficulty) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  struct Case {
    SingleRoundType kind;
    SingleGameMode mode;
    int difficulty;
    const char* table;
  } cases[] = {
      {SingleRoundType::Classic, SingleGameMode::Single, 3, "Data/Tables/Single/SingleClassicRound_3"},
      {SingleRoundType::Classic, SingleGameMode::Activity, 3, "Data/Tables/Single/SingleClassicRound_1"},
      {SingleRoundType::Arcade, SingleGameMode::Single, 2, "Data/Tables/Single/SingleArcadeRound_2"},
      {SingleRoundType::Survival, SingleGameMode::Single, 1, "Data/Tables/Single/SingleSurvivalRound_1"},
      {SingleRoundType::Puzzle, SingleGameMode::Single, 1, "Data/Tables/Single/SinglePuzzleRound_1"},
      {SingleRoundType::Memory, SingleGameMode::Single, 1, ""},
  };
  for (const Case& c : cases) {
    handOver(3, c.kind, c.mode, c.difficulty);
    gm.saveData->round = 3;
    EXPECT_EQ(gm.roundTablePath(c.kind), c.table);
  }
}

// A first round drops whatever score the record carries, while a later round and a bonus round
// take it over. levelScore starts at the same value, so that the round's own points can be told
// from the carried ones at its end.
TEST(SingleSetupTest, WhatTheHandOverCarriesIntoARound) {
  struct Case {
    const char* name;
    SingleRoundType kind;
    int round;
    float carried;
    float score;  // saveData.score and levelScore at the start
    bool memory;
  } cases[] = {
      {"classic round 5", SingleRoundType::Classic, 5, 1234.f, 1234.f, false},
      {"classic round 1 starts at 0", SingleRoundType::Classic, 1, 1234.f, 0.f, false},
      {"arcade round 1 starts at 0", SingleRoundType::Arcade, 1, 99.f, 0.f, false},
      {"survival round 1 starts at 0", SingleRoundType::Survival, 1, 99.f, 0.f, false},
      {"memory after round 3 carries the run", SingleRoundType::Memory, 4, 777.f, 777.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleHarness h;
    SingleFixture f;
    f.kind = c.kind;
    f.round = c.round;
    h.prepareRound(f, 5);
    // Has to come after prepareRound(), which sets up the record, and before startGame(), which
    // reads it.
    run().score = c.carried;
    h.gm().startGame();
    ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
    EXPECT_FLOAT_EQ(h.gm().saveData->score, c.score);
    EXPECT_FLOAT_EQ(h.gm().saveData->levelScore, c.score);
    if (c.memory) {
      // The bonus round keeps the run's kind and plays the memory row.
      EXPECT_EQ(h.gm().saveData->round, 1);
      // The save data keeps the run's kind and only the row is Memory, so code that asks for the
      // kind of play has to use rowType().
      EXPECT_EQ(h.gm().saveData->roundType, SingleRoundType::Classic);
      EXPECT_EQ(h.gm().rowType(), SingleRoundType::Memory);
      // The flag is used up by the start, so the round after this one is an ordinary one again.
      EXPECT_FALSE(GameManager::current()->isSingleMemory);
      EXPECT_FALSE(h.gm().btnSingleHint->object().activeSelf());
      EXPECT_EQ(h.gm().boardsOpened, std::vector<std::string>{"BoardSingleRoundStartMemory"});
    } else {
      EXPECT_EQ(h.gm().boardsOpened, std::vector<std::string>{"BoardSingleRoundStart"});
    }
    // The time text shows in all of these rounds, clocked or not, and the steps bar in none of
    // them.
    EXPECT_TRUE(h.gm().singleTimeText->object().activeSelf());
    EXPECT_FALSE(h.gm().singleStepsBar->object().activeSelf());
  }
}

// The record already names the round after the bonus round. Next round 4 gives row 1 and 10 gives
// row 2; 16 and 20 stay on row 2.
TEST(SingleSetupTest, TheMemoryRowFollowsTheNextRunRound) {
  for (auto [next, row] : {std::pair{4, 1}, {10, 2}, {16, 2}, {20, 2}}) {
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Memory;
    h.prepareRound(f, 5);
    // Changed after the preparation, so the tables stay those of the fixture and only the record's
    // round selects the memory row.
    run().round = next;
    // Both memory rows, so that only the chosen one decides.
    NSEntityFactory::createBySource<SingleRound>(
        "Data/Tables/Single/MemoryClassicRound",
        "id\treachParameter1\treachParameter2\tsteps\troundType\tpresentCapPath\tspecifiedCapsPath\thelpId\n"
        "编号\t目标1\t目标2\t步数\t类型\t出现\t指定\t帮助\n"
        "1\t0\t0\t10\t4\tTest/SinglePresentCaps\t0\t0\n2\t0\t0\t10\t4\tTest/SinglePresentCaps\t0\t0\n");
    h.gm().startGame();
    EXPECT_EQ(h.gm().saveData->round, row) << next;
  }
}

TEST(SingleSetupTest, ALaterSurvivalRoundTakesTheCarriedScoreAcrossABonusRound) {
  {
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Survival;
    h.startRound(f, 2);
    ASSERT_TRUE(h.runUntilIdle());
    // The stored snapshot now says round 3 with 500 points, 70 caps and 9 moves, each different
    // from what the next round must start with.
    h.gm().saveData->round = 3;
    h.gm().saveData->score = 500.f;
    h.gm().saveData->currentRemovedCount = 70;
    h.gm().saveData->currentMoveCount = 9;
    h.gm().saveGame();  // the won round's snapshot
  }
  SingleHarness h(SingleHarness::Device::Same);
  SingleFixture f;
  f.kind = SingleRoundType::Survival;
  f.round = 4;
  h.prepareRound(f, 3);
  // A pending word bonus and a bonus round's points and perfect bonus were banked after it.
  run().score = 10800.f;
  h.gm().startGame();
  ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
  // The record's 10800 wins over the snapshot's 500; the snapshot supplies the board, and its
  // counters are dropped.
  EXPECT_FLOAT_EQ(h.gm().saveData->score, 10800.f);
  EXPECT_FLOAT_EQ(h.gm().saveData->levelScore, 10800.f);
  EXPECT_EQ(h.gm().saveData->round, 4);
  EXPECT_EQ(h.gm().saveData->currentRemovedCount, 0);
  EXPECT_EQ(h.gm().saveData->currentMoveCount, 0);
  EXPECT_EQ(h.gm().saveData->capDic.size(), 60u);
  EXPECT_TRUE(h.gm().touchEnable);
  // The carried points have moved into the save data, and the record is left at 0.
  EXPECT_FLOAT_EQ(run().score, 0.f);
}

TEST(SingleSetupTest, AResumedArcadeRoundRunsItsClockAtOnceANewOneAfterTheBanner) {
  {
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Arcade;
    f.round = 2;
    h.startRound(f, 2);
    ASSERT_TRUE(h.runUntilIdle());
    // The board is already at rest, but the clock waits for the banner, so no playing time is lost
    // behind it.
    EXPECT_FALSE(h.gm().singleTimeText->isCounting());
    h.steps(60);  // 2 s after the set-up the start banner closes
    EXPECT_TRUE(h.gm().singleTimeText->isCounting());
  }
  SingleHarness h(SingleHarness::Device::Same);
  SingleFixture f;
  f.kind = SingleRoundType::Arcade;
  f.round = 2;
  h.prepareRound(f, 3);
  h.gm().loadGame();
  ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
  // No step has run since loadGame(): a resumed round has no banner to wait for.
  EXPECT_TRUE(h.gm().singleTimeText->isCounting());
  EXPECT_TRUE(h.gm().touchEnable);
  GameManager::current()->clearSingleRoundData(SingleRoundType::Arcade, SingleGameMode::Single);
}

// The clock is started by hand before the pause and stopped by hand before the resume, so each
// call's effect shows on its own. In a row without a clock neither call may change it: it keeps
// running through the pause and stays stopped after the resume.
TEST(SingleSetupTest, PauseAndResumeStopTheClockOnlyInClockedRows) {
  for (auto [kind, clocked] : {std::pair{SingleRoundType::Arcade, true},
                               {SingleRoundType::Memory, true},
                               {SingleRoundType::Classic, false},
                               {SingleRoundType::Survival, false}}) {
    SingleHarness h;
    SingleFixture f;
    f.kind = kind;
    h.startRound(f, 1);
    SingleTimeText& clock = *h.gm().singleTimeText;
    clock.startCountTime();
    h.gm().pauseGame();
    EXPECT_EQ(clock.isCounting(), !clocked) << static_cast<int>(kind);
    clock.stopCountTime();
    h.gm().resumeGame();
    EXPECT_EQ(clock.isCounting(), clocked);
  }
}

// The ids already shown are kept in one string, each followed by a comma, and opening a board
// appends its id. The id 0 stands for no help board, so nothing opens and nothing is stored.
TEST(SingleSetupTest, TheHelpBoardOpensOncePerPlayer) {
  struct Case {
    const char* shown;
    const char* id;
    bool opens;
    const char* after;
  } cases[] = {{"", "BoardHelpSingle1", true, "BoardHelpSingle1,"},
               {"BoardHelpSingle1,", "BoardHelpSingle1", false, "BoardHelpSingle1,"},
               {"BoardHelpSingle12,", "BoardHelpSingle1", false, "BoardHelpSingle12,"},
               {"x,", "BoardHelpSingle2", true, "x,BoardHelpSingle2,"},
               {"", "0", false, ""}};
  for (const Case& c : cases) {
    SingleHarness h;
    SingleFixture f;
    f.helpId = c.id;
    h.startRound(f, 1);
    GameManager* game = GameManager::current();
    // A new record and an emptied board list after the start, so only the direct call below
    // counts.
    game->localSystemData = std::make_shared<LocalSystemData>();
    game->localSystemData->helpIds = c.shown;
    h.gm().boardsOpened.clear();
    h.gm().showHelpId();
    EXPECT_EQ(opened(h.gm(), c.id), c.opens) << c.shown << " " << c.id;
    EXPECT_EQ(game->localSystemData->helpIds, c.after);
  }
}

// Calls the end of the fill directly for each kind of row. Classic and arcade rows turn touch on
// and save; a puzzle row turns touch on without saving; a memory row does neither, as its caps are
// still to be turned face down.
TEST(SingleSetupTest, TheFillEndByKind) {
  struct Case {
    SingleRoundType row;
    bool touch, saved;
  } cases[] = {{SingleRoundType::Classic, true, true},
               {SingleRoundType::Arcade, true, true},
               {SingleRoundType::Memory, false, false},
               {SingleRoundType::Puzzle, true, false}};
  for (const Case& c : cases) {
    SingleHarness h;
    SingleFixture f;
    h.startRound(f, 1);
    auto row = std::make_shared<SingleRound>(*h.gm().currentSingleRound);
    row->roundType = c.row;
    h.gm().currentSingleRound = row;
    // The round's own fill has already saved and enabled touch. Both are undone, so the checks
    // show only what onAddCapsEnd() does.
    GameManager::current()->clearSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single);
    h.gm().touchEnable = false;
    h.gm().onAddCapsEnd();
    // Only the row was exchanged. The save data still says Classic, so the Classic key is the one
    // to look under in every case.
    EXPECT_EQ(h.gm().touchEnable, c.touch) << static_cast<int>(c.row);
    EXPECT_EQ(GameManager::current()->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single), c.saved);
  }
}

// Covers the three sources of failure: the round's row, its goal and its snapshot. A new survival
// round after the first also fails without a readable snapshot, since its board comes from there.
TEST(SingleSetupTest, RoundsThatCannotBeSetUpNameTheirTableAndRound) {
  struct Case {
    const char* name;
    SingleRoundType kind;
    int round;
    const char* goal2;
    bool resume;
    const char* snapshot;  // null: none stored
    const char* inError;
  } cases[] = {
      {"no row", SingleRoundType::Classic, 7, "5", false, nullptr, "SingleClassicRound_1"},
      {"goal not a whole number", SingleRoundType::Classic, 1, "2.5", false, nullptr, "SingleClassicRound_1"},
      {"goal 0", SingleRoundType::Arcade, 1, "0", false, nullptr, "SingleArcadeRound_1"},
      {"no snapshot to continue", SingleRoundType::Classic, 1, "5", true, nullptr, "SingleGameData_Classic_Single"},
      {"unreadable snapshot", SingleRoundType::Classic, 1, "5", true, "{\"score\":", "SingleGameData_Classic_Single"},
      {"survival board unreadable", SingleRoundType::Survival, 2, "5", false, "[]", "SingleGameData_Survival_Single"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleHarness h;
    SingleFixture f;
    f.kind = c.kind;
    f.reachParameter2 = c.goal2;
    h.prepareRound(f, 1);
    // Set after the preparation, so the tables still hold only the fixture's rows and round 7
    // finds none.
    run().round = c.round;
    // Starts every case without a snapshot; the cases that need a broken one store it next under
    // the key the manager itself uses.
    GameManager::current()->clearSingleRoundData(c.kind, SingleGameMode::Single);
    if (c.snapshot)
      engine::PreferenceStore::shared().setString(SingleSnapshot::key(c.kind, SingleGameMode::Single), c.snapshot);
    if (c.resume)
      h.gm().loadGame();
    else
      h.gm().startGame();
    EXPECT_FALSE(h.gm().roundStarted());
    // Looks only for the table or key name inside the message, so its wording may change as long
    // as it says where the trouble lies.
    EXPECT_NE(h.gm().setupError().find(c.inError), std::string::npos) << h.gm().setupError();
    // A failed set-up stops before it opens a board or places a cap.
    EXPECT_TRUE(h.gm().boardsOpened.empty());
    EXPECT_EQ(h.gm().saveData->capDic.size(), 0u);
  }
}

TEST(SingleSetupTest, ARoundThatCannotBeSetUpShowsItsMessageAndReturnsToItsLobby) {
  struct Case {
    SingleRoundType kind;
    SingleGameMode mode;
    NSSceneType lobby;
  } cases[] = {{SingleRoundType::Classic, SingleGameMode::Single, NSSceneType::SingleCommunity},
               {SingleRoundType::Classic, SingleGameMode::Activity, NSSceneType::Community}};
  for (const Case& c : cases) {
    SingleHarness h;
    // Cached tables are dropped first, so the one-row table created next is the one the scene
    // reads. It serves both cases, because difficulty 1 and Activity mode lead to the same table.
    NSTableReader::ReleaseAllCache();
    NSEntityFactory::createBySource<SingleRound>("Data/Tables/Single/SingleClassicRound_1",
                                                 "id\tsteps\troundType\n编号\t步数\t类型\n1\t20\t1\n");
    // Round 5 is asked for while the table holds only round 1.
    handOver(5, c.kind, c.mode);
    AppScenes::registerAll();
    h.engine().loadScene(SingleGameScene::kSceneNumber);
    h.engine().runFrames(3, kStep);
    ASSERT_NE(SingleGameManager::existing(), nullptr);
    EXPECT_FALSE(SingleGameManager::existing()->roundStarted());
    // After 3 frames the set-up has failed, but the scene stays so that the message can be read.
    EXPECT_EQ(h.engine().activeScene(), SingleGameScene::kSceneNumber);
    // 80 more frames are 1.6 s, long enough for the message to end and the lobby to load.
    h.engine().runFrames(80, kStep);
    EXPECT_EQ(h.engine().activeScene(), static_cast<int>(c.lobby));
    engine::SceneRegistry::shared().clear();
  }
}
