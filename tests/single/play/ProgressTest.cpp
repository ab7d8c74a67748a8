// The goal test and what follows a round's end: the branches over progress,
// the moves count and the row's kind; the run's hand-over (next round, carried
// score, bonus flag, round 20); the best score per kind; a puzzle win's stars,
// first win and replay; the characters' meeting in six directions; the no-move
// and time-up ends, latched against cascades that settle afterwards; the caps
// leaving the board by columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "engine/core/SceneObject.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "single/SinglePet.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Brings a round to rest in a headless harness, then writes counters straight into saveData and
// calls the end-of-round methods directly, so a branch is judged without playing up to it.
// Outcomes are read from the manager's ended and touch flags, from the list of boards it recorded,
// from the stored snapshot and from the shell's run record. The last two are reached through
// GameManager::current(), which is why their helpers take no manager. Cases mostly build a Round
// of their own, because an ended round stays ended.
struct Round {
  explicit Round(SingleFixture f = {}) {
    h.startRound(f, 4);
    if (f.kind == SingleRoundType::Memory)
      h.steps(300);  // a memory board stays untouchable until its caps are face down
    else
      EXPECT_TRUE(h.runUntilIdle());
    // Starting a round records its start board too. With the list emptied here, tests can compare
    // the whole of it with what an end opened.
    h.gm().boardsOpened.clear();
  }
  SingleHarness h;
  SingleGameManager& gm() { return h.gm(); }
};

// Tells only that the board is in the list, not how often or when. Tests that need exactly one
// opening compare the whole vector instead.
bool opened(const SingleGameManager& gm, const std::string& board) {
  return std::find(gm.boardsOpened.begin(), gm.boardsOpened.end(), board) != gm.boardsOpened.end();
}

// Looks under the Single mode key only; a snapshot stored for Activity would not count.
bool saved(SingleRoundType kind) { return GameManager::current()->isHasSingleRoundData(kind, SingleGameMode::Single); }

// Looks the record up anew on each call, so a record exchanged by a round's end is still the one
// read. A hand-over must be in place, as the pointer is dereferenced unchecked.
SingleRoundData& run() { return *GameManager::current()->currentSingleRoundData; }

// Turns the round into a puzzle round on its row (steps and stars as given).
void makePuzzle(SingleGameManager& gm, int steps, int s1, int s2, int s3) {
  // The row is copied before it is changed, so the one the round was started with keeps its own
  // kind and steps.
  auto row = std::make_shared<SingleRound>(*gm.currentSingleRound);
  row->roundType = SingleRoundType::Puzzle;
  row->steps = steps;
  row->star1 = s1;
  row->star2 = s2;
  row->star3 = s3;
  gm.currentSingleRound = row;
  // The kind is held twice, on the row and in the save data. WhichBoardEachEndOpens sets this one
  // back to tell the two apart.
  gm.saveData->roundType = SingleRoundType::Puzzle;
}

// Enters a bare pet straight into the save data's list. The first one added is pets[0], and the
// returned pointer lets a test move the pet later.
SinglePet* addPet(SingleGameManager& gm, CapPosition cell) {
  auto* pet = engine::SceneObject::create("pet")->addComponent<SinglePet>();
  pet->pos = cell;
  gm.saveData->pets.emplace_back(pet);
  return pet;
}
}  // namespace

// The goals are 30 removed caps and 5 moves. With 40 caps and 4 moves the moves stand at 4/5 =
// 0.8, so surplus caps do not make up for a missing move; 29 caps with 9 moves fails the other way
// round.
TEST(SingleGoalTest, BranchesOverProgressCountAndKind) {
  struct Case {
    SingleRoundType kind;
    int removed, moves, possibleMoves;
    bool goal;
  } cases[] = {
      {SingleRoundType::Classic, 40, 4, 3, false},  // p = 0.8: not yet
      {SingleRoundType::Classic, 41, 5, 3, true},
      {SingleRoundType::Classic, 30, 5, 0, true},
      // A move settled before a fresh count: the stale 0 never ends the round.
      {SingleRoundType::Classic, 10, 2, 0, false},
      {SingleRoundType::Arcade, 10, 2, 0, false},
      {SingleRoundType::Survival, 29, 9, 0, false},
      {SingleRoundType::Survival, 30, 5, 2, true},
  };
  for (const Case& c : cases) {
    // Kind times 1000 plus the removed count gives each row its own trace number, since the counts
    // stay below 1000.
    SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + c.removed);
    SingleFixture f;
    f.kind = c.kind;
    f.reachParameter1 = "30";
    f.reachParameter2 = "5";
    Round r(f);
    SingleGameManager& gm = r.gm();
    // The first fill has already written a snapshot. It has to go, or the check on saving below
    // could not tell what displayGameProgress() did.
    GameManager::current()->clearSingleRoundData(c.kind, SingleGameMode::Single);
    gm.saveData->currentRemovedCount = c.removed;
    gm.saveData->currentMoveCount = c.moves;
    gm.possibleMoves = c.possibleMoves;
    gm.displayGameProgress();
    EXPECT_EQ(gm.roundEnded(), c.goal);
    // Touch is judged only on a win; without one the expression is false whatever touchEnable
    // holds.
    EXPECT_FALSE(gm.touchEnable && c.goal);
    EXPECT_EQ(opened(gm, "BoardSingleRoundGoal"), c.goal);
    // Four of the rows come in with possibleMoves at 0, and even those must not open the no-move
    // board from here.
    EXPECT_FALSE(opened(gm, "BoardSingleRoundNoMove"));
    // Saved after every move that does not win; a won survival round is saved for the next one.
    EXPECT_EQ(saved(c.kind), !c.goal || c.kind == SingleRoundType::Survival);
    if (c.goal) {
      EXPECT_EQ(run().round, 2);
    }
  }
}

// goNextRound() is called directly, without the goal being met. Of the rounds listed, 3, 9, 15 and
// 19 raise the bonus flag; 20 opens the closing board instead.
TEST(SingleGoalTest, WonRoundsCarryTheScoreSetTheBonusFlagAndEndTheRunAfterTwenty) {
  struct Case {
    int round;
    bool bonus;
    const char* board;
  } cases[] = {{1, false, "BoardSingleRoundGoal"},     {3, true, "BoardSingleRoundGoal"},
               {4, false, "BoardSingleRoundGoal"},     {9, true, "BoardSingleRoundGoal"},
               {15, true, "BoardSingleRoundGoal"},     {19, true, "BoardSingleRoundGoal"},
               {20, false, "BoardSingleRoundClearAll"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    SingleFixture f;
    f.round = c.round;
    Round r(f);
    SingleGameManager& gm = r.gm();
    // A snapshot must exist beforehand, otherwise the last check could not tell a deleted one from
    // one never written.
    ASSERT_TRUE(saved(SingleRoundType::Classic));
    gm.saveData->score = 1200.f;
    // The pending letter score is added to the round's score on the way out, 1200 + 34 = 1234, and
    // then reset so that it cannot be paid twice.
    gm.letterScore = 34;
    // Lowered first, so a raised flag can only come from the call below.
    GameManager::current()->isSingleMemory = false;
    gm.goNextRound();
    EXPECT_EQ(run().round, c.round + 1);
    EXPECT_FLOAT_EQ(run().score, 1234.f);
    EXPECT_EQ(gm.letterScore, 0);
    EXPECT_EQ(GameManager::current()->isSingleMemory, c.bonus);
    EXPECT_EQ(gm.boardsOpened.back(), c.board);
    // Only the end of the run deletes the snapshot.
    EXPECT_EQ(saved(SingleRoundType::Classic), c.round != 20);
  }
}

// The first win creates the entry in an empty map; later wins go through the same entry and may
// only lift its score.
TEST(SingleGoalTest, TheBestScorePerKindRisesOrStaysAndKeepsTheRunThatMadeIt) {
  Round r;
  SingleGameManager& gm = r.gm();
  GameManager* game = GameManager::current();
  game->playerData = std::make_shared<PlayerData>();
  auto& best = game->playerData->singleRoundDatas;
  // Used for every score in this test, not just the first one.
  auto first = [&](float score) {
    gm.saveData->score = score;
    gm.goNextRoundNow();
  };
  first(500.f);
  ASSERT_TRUE(best.count(SingleRoundType::Classic));
  // Keeps the pointer, so the loop can show that the same entry is updated in place and not
  // replaced by a new one.
  auto entry = best[SingleRoundType::Classic];
  EXPECT_FLOAT_EQ(entry->score, 500.f);
  EXPECT_EQ(entry->gameMode, SingleGameMode::Single);
  // Mode and round now differ from the stored entry, so an update that copied the whole run would
  // show up in the last two checks.
  gm.saveData->gameMode = SingleGameMode::Activity;
  gm.saveData->round = 7;
  for (auto [score, kept] : {std::pair{400.f, 500.f}, {500.f, 500.f}, {900.f, 900.f}}) {
    first(score);
    EXPECT_EQ(best[SingleRoundType::Classic], entry);
    EXPECT_FLOAT_EQ(entry->score, kept);
  }
  // The 900 was reached with Activity and round 7 set, yet the entry still says Single and round
  // 1: only the score was raised.
  EXPECT_EQ(entry->gameMode, SingleGameMode::Single);
  EXPECT_EQ(entry->round, 1);
}

// Stars depend on the steps used, 20 minus those left, and the limits 16, 12 and 8 are inclusive.
// 12 left is 8 used, so 3 stars; 11 left is 9 used, so 2; 4 left is 16 used, still 1; 3 left is 17
// used, so none.
TEST(SingleGoalTest, PuzzleStarsByStepsUsed) {
  struct Case {
    int left, stars;
  } cases[] = {{12, 3}, {11, 2}, {8, 2}, {7, 1}, {4, 1}, {3, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(SingleGameManager::puzzleStars(20, c.left, 16, 12, 8), c.stars) << c.left;
}

TEST(SingleGoalTest, APuzzleWinRecordsItsStarsOnceAndAReplayOnlyRaisesThem) {
  Round r;
  SingleGameManager& gm = r.gm();
  GameManager* game = GameManager::current();
  game->playerData = std::make_shared<PlayerData>();
  PlayerData& p = *game->playerData;
  // Round 2 is the last one passed, so winning round 3 is a first win and anything up to 3
  // afterwards is a replay.
  p.puzzleRound = 2;
  p.puzzleStars = 5;
  makePuzzle(gm, 20, 16, 12, 8);
  // Leaves the player data alone, so the wins below build on one another and their order matters.
  auto win = [&](int round, int stepsLeft) {
    gm.saveData->round = round;
    gm.saveData->currentSteps = stepsLeft;
    gm.boardsOpened.clear();
    gm.goNextRoundNow();
  };
  win(3, 3);  // first win, 0 stars: still passed
  EXPECT_EQ(p.puzzleRound, 3);
  EXPECT_EQ(p.puzzleStars, 5);
  ASSERT_TRUE(p.puzzleRoundDatas.find(3) != p.puzzleRoundDatas.end());
  EXPECT_EQ(p.puzzleRoundDatas.find(3)->second->state, RoundState::PassedNotCollect);
  // The result board comes only after more than 1 s.
  EXPECT_TRUE(gm.boardsOpened.empty());
  // 50 steps of 0.02 s make exactly 1 s, which is not yet enough; the two steps after that bring
  // the board.
  r.h.steps(50);
  EXPECT_TRUE(gm.boardsOpened.empty());
  r.h.steps(2);
  EXPECT_TRUE(opened(gm, "BoardSinglePuzzleRoundGoal.Succeed"));
  EXPECT_FALSE(opened(gm, "BoardSingleRoundGoal"));
  // 7 left is 13 used, worth 1 star. The record goes from 0 to 1 and the total from 5 to 6.
  win(3, 7);  // replay with 1 star: one more
  EXPECT_EQ(p.puzzleStars, 6);
  EXPECT_EQ(p.puzzleRoundDatas.find(3)->second->star, 1);
  // Only the difference to the record is added: 3 stars over 1 makes 6 + 2 = 8.
  win(3, 12);  // 3 stars
  EXPECT_EQ(p.puzzleStars, 8);
  win(3, 9);  // 2 stars after 3: nothing
  EXPECT_EQ(p.puzzleStars, 8);
  EXPECT_EQ(p.puzzleRoundDatas.find(3)->second->star, 3);
  EXPECT_EQ(p.puzzleRound, 3);
  win(2, 12);  // a passed round without a record: logged, nothing stored
  EXPECT_EQ(p.puzzleStars, 8);
  EXPECT_TRUE(p.puzzleRoundDatas.find(2) == p.puzzleRoundDatas.end());
}

// Cells of one column lie 2 apart in y, and the columns beside it are shifted by 1. The neighbours
// are therefore (0, ±2) and (±1, ±1), the same from an even column as from an odd one.
TEST(SingleGoalTest, TheCharactersMeetOnTheSameOrANeighbouringCapInSixDirections) {
  struct Case {
    CapPosition from;
    std::set<std::pair<int, int>> neighbours;
  } cases[] = {{{2, 5}, {{2, 7}, {2, 3}, {1, 6}, {1, 4}, {3, 6}, {3, 4}}},
               {{3, 4}, {{3, 6}, {3, 2}, {2, 5}, {2, 3}, {4, 5}, {4, 3}}}};
  Round r;
  SingleGameManager& gm = r.gm();
  r.h.lay({});
  makePuzzle(gm, 20, 16, 12, 8);
  SinglePet* male = addPet(gm, {0, 1});
  SinglePet* female = addPet(gm, {0, 1});
  EXPECT_TRUE(gm.petsMeet());
  for (const Case& c : cases) {
    male->pos = c.from;
    for (int x = 0; x <= CapPosition::kMaxX; ++x)
      for (int y = 0; y <= CapPosition::kMaxY; ++y) {
        // The x and y ranges also cover positions that are no cells of the board. The male's own
        // cell is left out because sharing a cell counts as meeting too.
        if (!CapPosition(x, y).isOnBoard() || (x == c.from.x && y == c.from.y)) continue;
        female->pos = {x, y};
        EXPECT_EQ(gm.petsMeet(), c.neighbours.count({x, y}) == 1) << x << "," << y;
      }
  }
  // With one character left there is nobody to meet, and the answer must be false.
  gm.saveData->pets.pop_back();
  male->pos = {2, 5};
  EXPECT_FALSE(gm.petsMeet());
}

TEST(SingleGoalTest, APuzzleRoundEndsWhenTheyMeetOrTheStepsRunOutAndNeverByAStaleCount) {
  // A null board means that none opens at once: after a meeting it comes later, and in the last
  // case the round simply goes on.
  struct Case {
    bool meet;
    int stepsLeft;
    const char* board;
  } cases[] = {{true, 5, nullptr}, {false, 0, "BoardSinglePuzzleRoundGoal.Failed"}, {false, 4, nullptr}};
  for (const Case& c : cases) {
    Round r;
    SingleGameManager& gm = r.gm();
    r.h.lay({});
    makePuzzle(gm, 20, 16, 12, 8);
    addPet(gm, {2, 5});
    addPet(gm, c.meet ? CapPosition{3, 6} : CapPosition{6, 5});
    gm.saveData->currentSteps = c.stepsLeft;
    // The count is 0 in all three cases; the last one, with 4 steps left, shows that this alone
    // does not end a puzzle round.
    gm.possibleMoves = 0;
    gm.displayGameProgress();
    EXPECT_EQ(gm.roundEnded(), c.meet || c.board != nullptr);
    if (c.board) {
      EXPECT_EQ(gm.boardsOpened, std::vector<std::string>{c.board});
    }
    if (c.meet) {
      EXPECT_EQ(gm.saveData->pets[0]->state, MCRoleState::Jump);
      // 60 steps are 1.2 s, past the delay of just over 1 s before the success board.
      r.h.steps(60);
      EXPECT_TRUE(opened(gm, "BoardSinglePuzzleRoundGoal.Succeed"));
    }
    if (!c.meet && !c.board) {
      EXPECT_TRUE(gm.boardsOpened.empty());
    }
  }
}

// Each end runs twice on a fresh round, and the exact board list shows that the second call adds
// nothing.
TEST(SingleRoundEndTest, WhichBoardEachEndOpens) {
  struct Case {
    const char* name;
    SingleRoundType row;
    void (SingleGameManager::*end)();
    std::vector<std::string> boards;
    bool snapshotKept;
  } cases[] = {
      {"no move", SingleRoundType::Classic, &SingleGameManager::noMove, {"BoardSingleRoundNoMove"}, false},
      {"arcade time up",
       SingleRoundType::Arcade,
       &SingleGameManager::arcadeRoundTimeup,
       {"BoardSingleRoundTimeup"},
       false},
      {"puzzle no move",
       SingleRoundType::Puzzle,
       &SingleGameManager::noMove,
       {"BoardSinglePuzzleRoundGoal.NoMove"},
       true},
      {"game over", SingleRoundType::Classic, &SingleGameManager::gameOver, {"BoardSingleRoundOver"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleFixture f;
    f.kind = c.row == SingleRoundType::Arcade ? SingleRoundType::Arcade : SingleRoundType::Classic;
    Round r(f);
    SingleGameManager& gm = r.gm();
    if (c.row == SingleRoundType::Puzzle) makePuzzle(gm, 20, 16, 12, 8);
    // makePuzzle() changed the save data's kind as well. With it set back, only the row says
    // Puzzle, so the board chosen follows the row, while the snapshot checked is the started
    // kind's.
    gm.saveData->roundType = f.kind;
    ASSERT_TRUE(saved(f.kind));
    GameManager::current()->isLoadingSingleData = true;
    (gm.*c.end)();
    (gm.*c.end)();  // a second end changes nothing
    EXPECT_EQ(gm.boardsOpened, c.boards);
    EXPECT_FALSE(gm.touchEnable);
    EXPECT_EQ(saved(f.kind), c.snapshotKept);
    // Only the classic no-move end lowers the loading flag: there the right side is true, so the
    // flag must be false. In the other cases it keeps the true set above.
    EXPECT_NE(GameManager::current()->isLoadingSingleData, c.end == &SingleGameManager::noMove && !c.snapshotKept);
    GameManager::current()->clearSingleRoundData(f.kind, SingleGameMode::Single);
  }
}

TEST(SingleRoundEndTest, ATimeUpMidCascadeStaysEndedAndTheSettlingMoveWritesNothing) {
  SingleFixture f;
  f.kind = SingleRoundType::Arcade;
  Round r(f);
  SingleGameManager& gm = r.gm();
  // Moving the red cap from (1, 6) to (0, 5) completes a column of three with (0, 1) and (0, 3).
  r.h.lay({{0, 1, CapType::Red}, {0, 3, CapType::Red}, {1, 6, CapType::Red}});
  gm.saveData->currentRemovedCount = 1000;  // the move reaches the goal
  gm.saveData->currentMoveCount = 1000;
  gm.swapCapPos(r.h.at(1, 6), r.h.at(0, 5), true);
  r.h.steps(40);
  // Proves that the cascade is under way, so the time-up really falls into the middle of it.
  ASSERT_GT(gm.saveData->comboTimes, 0);
  gm.arcadeRoundTimeup();
  // Baseline for the goal tests; a higher count later shows that the settling move was still
  // judged after the end.
  const int tests = gm.goalTests;
  r.h.steps(600);
  EXPECT_GT(gm.goalTests, tests);  // the cascade settled
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_FALSE(gm.needCountMovesLeft);
  EXPECT_FALSE(saved(SingleRoundType::Arcade));
  EXPECT_EQ(gm.boardsOpened, std::vector<std::string>{"BoardSingleRoundTimeup"});
}

TEST(SingleRoundEndTest, AMemoryRoundEndsOnceWhetherTimeOrAnEmptyBoardComesFirst) {
  SingleFixture f;
  f.kind = SingleRoundType::Memory;
  f.round = 4;
  Round r(f);
  SingleGameManager& gm = r.gm();
  gm.saveData->score = 900.f;
  // levelScore holds the score the round began with. The end turns it into the points earned, 900
  // - 600 = 300; a second pass would give 900 - 300 = 600, which the last check would catch.
  gm.saveData->levelScore = 600.f;
  gm.bonusRoundTimeup();
  EXPECT_FLOAT_EQ(run().score, 900.f);
  EXPECT_FLOAT_EQ(gm.saveData->levelScore, 300.f);
  EXPECT_EQ(run().round, 4);  // already the next run round
  // The judgement that empties the board completes afterwards.
  for (auto& e : gm.saveData->capDic.entries()) engine::SceneObject::destroy(&e.value->object());
  r.h.steps(1);
  // Both ways of ending are tried again, and neither may add a board or touch the scores.
  gm.displayGameProgress();
  gm.bonusRoundTimeup();
  EXPECT_EQ(gm.boardsOpened, std::vector<std::string>{"BoardSingleBonusRoundClear"});
  EXPECT_FLOAT_EQ(gm.saveData->levelScore, 300.f);
}

TEST(SingleRoundEndTest, CapsLeaveByColumnsAfterTheirWaits) {
  Round r;
  SingleGameManager& gm = r.gm();
  r.h.lay({});
  EXPECT_FLOAT_EQ(SingleGameManager::leaveDelay(0), 0.3f);
  // The two waits fit 0.15 s per column: 0.3 + 7 * 0.15 = 1.35.
  EXPECT_FLOAT_EQ(SingleGameManager::leaveDelay(7), 1.35f);
  SingleCap* first = r.h.at(0, 1);
  SingleCap* last = r.h.at(7, 0);
  const float y0 = first->transform().localPosition().y;
  const float y7 = last->transform().localPosition().y;
  gm.removeRoundCaps();
  r.h.steps(14);  // 0.28 s
  EXPECT_FLOAT_EQ(first->transform().localPosition().y, y0);
  // 17 steps in all are 0.34 s, just past the first column's 0.3 s wait.
  r.h.steps(3);
  EXPECT_LT(first->transform().localPosition().y, y0);
  r.h.steps(49);  // 1.32 s
  EXPECT_FLOAT_EQ(last->transform().localPosition().y, y7);
  r.h.steps(200);
  EXPECT_FLOAT_EQ(last->transform().localPosition().y, -40.f);
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);  // they stay in the dictionary
}
