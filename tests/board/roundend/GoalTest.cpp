// The goal test as a decision table per round type, driven by the round's
// state: won, steps offered, saved, or nothing; and the step check of special
// caps, pause and resume per type.
#include <gtest/gtest.h>

#include "app/LocalKeys.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/pets/Pet.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PreferenceStore.h"
#include "RoundEndFixture.h"

using boardtest::RoundEndBoard;

namespace {
// The defaults describe a round in progress, with steps and possible moves left and nothing
// reached. A table row therefore names just the values that matter to its decision.
struct State {
  int removed = 0;
  int targetCount = 0;
  int steps = 5;
  int possibleMoves = 3;
  std::vector<std::pair<int, int>> targets;
  bool timeUp = false;
  int petsApart = -1;  // -1 no pets; 0 on one cap; 1 neighbours; 2 apart
};
// Ended covers a round closed without a win flag, and also serves as the mark for contradictory
// results, as the classification below shows.
enum Outcome { Nothing, Won, Offered, Saved, Ended };

// Outcomes are compared by these words, so a failed row prints "won" or "saved" instead of a
// number.
std::string name(Outcome o) {
  switch (o) {
    case Won: return "won";
    case Offered: return "steps offered";
    case Saved: return "saved";
    case Ended: return "ended";
    default: return "nothing";
  }
}

// The first pet is on (3,6). The second shares that cap, sits one row up on (3,8), or is three
// columns away on (6,11). Just onCap is set, so the goal test has to judge the meeting by the caps
// and not by the pets' own pos.
void placePets(RoundEndBoard& b, int apart) {
  // A negative value leaves the pet list as the setup made it, which is what rows of other round
  // types want.
  if (apart < 0) return;
  // The test's own pets stand in for the round's.
  b.gm.saveData->pets.clear();
  Cap* first = b.h.at(3, 6);
  Cap* second = apart == 0 ? first : apart == 1 ? b.h.at(3, 8) : b.h.at(6, 11);
  for (Cap* on : {first, second}) {
    auto* pet = engine::SceneObject::create("Pet")->addComponent<RoleMale>();
    pet->onCap = on;
    b.gm.saveData->pets.emplace_back(pet);
  }
}
}  // namespace

// The numbers sit on both sides of the goal: 10 removed wins and 9 does not, and 11 coins win as
// well, so passing the goal counts. Target maps hold what is still missing, so zeros or no entries
// at all mean reached. A win is tested before the steps, which is why 10 removed with 0 steps is
// won and not offered more. With possibleMoves at 0, an unfinished round is neither saved nor
// offered steps.
TEST(GoalTest, DecisionTablePerType) {
  using T = RoundType;
  const struct {
    const char* what;
    T type;
    State state;
    Outcome outcome;
  } cases[] = {
      {"any cap: goal reached with 0 steps left", T::AnyCap, {.removed = 10, .steps = 0}, Won},
      {"any cap: out of steps", T::AnyCap, {.removed = 9, .steps = 0}, Offered},
      {"any cap: goes on", T::AnyCap, {.removed = 9}, Saved},
      {"any cap: before the first count", T::AnyCap, {.removed = 9, .steps = 0, .possibleMoves = 0}, Nothing},
      {"any cap: before the first count, steps left", T::AnyCap, {.removed = 9, .possibleMoves = 0}, Nothing},
      {"given pieces: empty target map", T::Specified, {}, Won},
      {"given pieces: all reached", T::Grey, {.targets = {{201, 0}, {101, 0}}}, Won},
      {"given pieces: one left", T::Specified, {.targets = {{101, 0}, {102, 2}}}, Saved},
      {"given pieces: one left, no steps", T::BlackStar, {.steps = 0, .targets = {{203, 1}}}, Offered},
      {"memory: goal reached", T::Memory, {.removed = 10, .steps = 0}, Won},
      {"memory: below the goal", T::Memory, {.removed = 9, .steps = 0}, Nothing},
      {"memory activity: goal reached", T::ActivityMemory, {.removed = 10, .steps = 0}, Ended},
      {"arcade: time up", T::ActivityArcade, {.steps = 0, .timeUp = true}, Ended},
      {"arcade: time left", T::ActivityArcade, {.steps = 0}, Nothing},
      {"ice: items cleared", T::Ice, {.targetCount = 10}, Won},
      {"ice: goes on", T::RandomLockLayer3, {.targetCount = 9}, Saved},
      {"coins: collected", T::CollectCoin, {.targetCount = 11, .steps = 0}, Won},
      {"coins: out of steps", T::CollectCoin, {.targetCount = 3, .steps = 0}, Offered},
      {"letter: goes on", T::Letter, {.removed = 500}, Saved},
      {"letter: out of steps", T::Letter, {.removed = 500, .steps = 0}, Offered},
      {"black hacker: goes on", T::BlackHacker, {.removed = 500}, Saved},
      {"black hacker: out of steps", T::BlackHacker, {.steps = 0}, Offered},
      {"puzzle: pets on one cap", T::Puzzle, {.steps = 0, .petsApart = 0}, Won},
      {"puzzle: pets neighbours", T::Puzzle, {.petsApart = 1}, Won},
      {"puzzle: apart, steps left (not saved)", T::Puzzle, {.petsApart = 2}, Nothing},
      {"puzzle: apart, no steps", T::Puzzle, {.steps = 0, .petsApart = 2}, Offered},
      {"puzzle: one pet", T::Puzzle, {.steps = 0, .possibleMoves = 0}, Nothing},
  };
  for (auto& c : cases) {
    // A new board for each row, so that a win flag, an opened board or a counted achievement
    // cannot leak into the next one.
    RoundEndBoard b(RoundEndBoard::ofType(c.type));
    b.lay({});
    CapMatchData& d = *b.gm.saveData;
    d.currentRemovedCount = c.state.removed;
    d.currentTargetCount = c.state.targetCount;
    d.currentSteps = c.state.steps;
    // Emptied first, so that a row without targets really has an empty map. For the given-pieces
    // types that alone is a win.
    d.currentTargetDic.clear();
    for (auto [kind, count] : c.state.targets) d.currentTargetDic[kind] = count;
    b.gm.possibleMoves = c.state.possibleMoves;
    // Time is up here because the clock was stopped, not because it ran down to 0; the goal test
    // asks for the mark and not for the seconds.
    if (c.state.timeUp) b.gm.activityTimeText->stopCountTime();
    placePets(b, c.state.petsApart);
    // Any record written during setup is removed, so one found after the call was written by the
    // call.
    engine::PreferenceStore::shared().deleteKey(LocalKeys::gameData(d.round));
    // Boards opened during setup are skipped in the same way: just entries past this count are
    // searched.
    const size_t boardsBefore = b.boards().size();

    b.gm.displayGameProgress();

    // The order of checks matters. Each further sign found on top of an earlier one turns the
    // result into Ended, so a round that is both won and saved fails its "won" row instead of
    // passing on the first sign.
    Outcome got = Nothing;
    if (b.gm.roundWon) got = Won;
    const auto boards = b.boards();
    const bool offered = std::find(boards.begin() + static_cast<long>(boardsBefore), boards.end(),
                                   "BoardGameOverBuySteps") != boards.end();
    if (offered) got = got == Nothing ? Offered : Ended;
    if (b.hasRecord()) got = got == Nothing ? Saved : Ended;
    // With no win, offer or record, touch being off is the last sign that the round is over. The
    // arcade row with time up and the finished memory activity are recognised this way.
    if (got == Nothing && !b.gm.touchEnable) got = Ended;
    EXPECT_EQ(name(got), name(c.outcome)) << c.what;
    if (c.outcome == Won) {
      // A won round must stop taking input, or the player could go on moving caps behind the
      // result.
      EXPECT_FALSE(b.gm.touchEnable) << c.what;
    }
    const bool memoryDone = (c.type == T::Memory || c.type == T::ActivityMemory) && c.state.removed >= 10;
    // Achievement 14 is counted once when either memory type reaches 10, and in no other row. The
    // any-cap row with 10 removed shows that the count alone is not enough.
    EXPECT_EQ(b.achievements().count(14), memoryDone ? 1u : 0u) << c.what;
  }
}

// Neighbouring pets win the round, and the win starts their departure: they switch to the jump,
// stop checking their position, wait, and then fly off.
TEST(GoalTest, PuzzleMeetingSendsThePetsOffInTheirJump) {
  RoundEndBoard b(RoundEndBoard::ofType(RoundType::Puzzle));
  b.lay({});
  placePets(b, 1);
  b.gm.displayGameProgress();
  for (auto& h : b.gm.saveData->pets) {
    Pet* pet = h.get();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->state, MCRoleState::Jump);
    // This flag is true for a character that rides a cap. It has to be off here, since the flight
    // moves the pets away from their caps.
    EXPECT_FALSE(pet->isStartCheckPositon);
  }
  b.h.steps(6);  // the 0.12 s wait: still in place
  const engine::Vector3 start = b.gm.saveData->pets[0]->transform().localPosition();
  // Six frames of 0.02 s used up the wait of 0.12 s. These 110 leave room for the whole flight, so
  // the exact end point can be compared: 50 past the right edge and 50 past the top.
  b.h.steps(110);
  const engine::Vector3 end = b.gm.saveData->pets[0]->transform().localPosition();
  EXPECT_FLOAT_EQ(end.x, static_cast<float>(engine::Device::screenWidth() + 50));
  EXPECT_FLOAT_EQ(end.y, static_cast<float>(engine::Device::screenHeight() + 50));
  EXPECT_NE(start.x, end.x);
}

// Two separate properties per type: whether a move is allowed at 0 steps, and whether a pause
// stops the clock. Memory shows that they are independent, as it passes at 0 but is not timed.
TEST(GoalTest, StepCheckAndPausePerType) {
  using T = RoundType;
  const struct {
    T type;
    bool passesAtZero;
    bool timed;
  } cases[] = {{T::AnyCap, false, false},
               {T::Memory, true, false},
               {T::ActivityMemory, true, true},
               {T::ActivityArcade, true, true},
               {T::Specified, false, false}};
  for (auto& c : cases) {
    RoundEndBoard b(RoundEndBoard::ofType(c.type));
    // One step left is tried first, because the check at 0 opens the buy-steps board for types
    // that need steps, and the expectation of no board would then fail.
    b.gm.saveData->currentSteps = 1;
    EXPECT_TRUE(b.gm.checkSteps()) << static_cast<int>(c.type);
    EXPECT_FALSE(b.opened("BoardGameOverBuySteps"));
    b.gm.saveData->currentSteps = 0;
    EXPECT_EQ(b.gm.checkSteps(), c.passesAtZero) << static_cast<int>(c.type);
    EXPECT_EQ(b.opened("BoardGameOverBuySteps"), !c.passesAtZero) << static_cast<int>(c.type);

    ActivityTimeText& clock = *b.gm.activityTimeText;
    // The clock is started by hand for untimed types too, so that a pause which wrongly stopped it
    // would show.
    clock.startCountTime();
    b.gm.pauseGame();
    EXPECT_EQ(clock.startime, !c.timed) << static_cast<int>(c.type);
    // For a timed round, stopping the clock and marking the time over go together. Code that asks
    // isTimeOver during a pause therefore gets true although seconds remain.
    EXPECT_EQ(clock.isTimeOver(), c.timed) << "a pause of a timed round marks its time over";
    b.gm.resumeGame();
    EXPECT_TRUE(clock.startime);
    EXPECT_FALSE(clock.isTimeOver()) << "until the clock starts again";
  }
}

// A pause marks the arcade time as over, but with touch off the round cannot close under a running
// move. The mark stays, and the goal test that follows the settling finds it and opens the time-up
// board.
TEST(GoalTest, ArcadePauseWhileAMoveSettlesEndsTheRoundAtTheGoalTest) {
  RoundEndBoard b(RoundEndBoard::ofType(RoundType::ActivityArcade));
  b.lay({boardtest::colourCap(3, 6, CapType::Red), boardtest::colourCap(3, 8, CapType::Red),
         boardtest::colourCap(3, 10, CapType::Red)});
  b.gm.activityTimeText->startCountTime();
  // The three reds at y = 6, 8 and 10 form a line, so checking the middle one starts a removal and
  // turns touch off.
  b.gm.checkSameCap(b.h.at(3, 8));
  ASSERT_FALSE(b.gm.touchEnable);
  b.gm.pauseGame();
  EXPECT_FALSE(b.opened("BoardActivityArcadeRoundTimeup")) << "not while the move runs";
  ASSERT_TRUE(
      b.h.engine().runUntil([&] { return b.opened("BoardActivityArcadeRoundTimeup"); }, 2000, boardtest::kStep));
  // Seconds are left, so the round was ended by the mark from the pause and not by the countdown.
  EXPECT_GT(b.gm.saveData->timeCount, 0) << "the clock never reached 0";
  EXPECT_FALSE(b.gm.touchEnable);
}

// The same late ending, reached by the other way: the clock runs out by itself during the move.
// With one second on it, 52 frames of 0.02 s make 1.04 s, enough for the single tick to 0.
TEST(GoalTest, ArcadeClockAtZeroDuringACascadeEndsTheRoundAtTheSettle) {
  RoundEndBoard b(RoundEndBoard::ofType(RoundType::ActivityArcade));
  b.lay({boardtest::colourCap(3, 6, CapType::Red), boardtest::colourCap(3, 8, CapType::Red),
         boardtest::colourCap(3, 10, CapType::Red)});
  b.gm.saveData->timeCount = 1;
  b.gm.activityTimeText->startCountTime();
  b.gm.checkSameCap(b.h.at(3, 8));
  b.h.steps(52);  // more than 1 s: the clock reaches 0 while the move runs
  EXPECT_EQ(b.gm.saveData->timeCount, 0);
  EXPECT_TRUE(b.gm.activityTimeText->isTimeOver());
  EXPECT_FALSE(b.opened("BoardActivityArcadeRoundTimeup")) << "not while the move runs";
  ASSERT_TRUE(
      b.h.engine().runUntil([&] { return b.opened("BoardActivityArcadeRoundTimeup"); }, 2000, boardtest::kStep));
  EXPECT_FALSE(b.gm.touchEnable);
}

// The goal is read as a whole number that is not negative, and just by types that use it: "x" is
// refused nowhere for Letter. The three star scores must rise strictly and the last must be above
// 0. The row -3, -2, -1 rises, so it fails by its sign alone.
TEST(GoalTest, RoundRowsTheGoalTestCannotReadDoNotStart) {
  const struct {
    const char* what;
    RoundType type;
    const char* goal;
    int star1, star2, star3;
    const char* error;  // null: the round starts
  } cases[] = {
      {"a plain row", RoundType::AnyCap, "30", 1000, 2000, 3000, nullptr},
      {"a goal that is no number", RoundType::AnyCap, "thirty", 1000, 2000, 3000, "is not a whole number"},
      {"a goal with a fraction", RoundType::Ice, "7.5", 1000, 2000, 3000, "is not a whole number"},
      {"a negative goal", RoundType::CollectCoin, "-3", 1000, 2000, 3000, "is not a whole number"},
      {"an empty goal", RoundType::Memory, "", 1000, 2000, 3000, "is not a whole number"},
      {"a type that reads no goal number", RoundType::Letter, "x", 1000, 2000, 3000, nullptr},
      {"no three-star score", RoundType::AnyCap, "30", 0, 0, 0, "is not above 0"},
      {"a negative three-star score", RoundType::AnyCap, "30", -3, -2, -1, "is not above 0"},
      {"two stars alike", RoundType::AnyCap, "30", 1000, 1000, 3000, "do not rise"},
      {"stars falling", RoundType::AnyCap, "30", 1000, 3000, 2000, "do not rise"},
  };
  for (auto& c : cases) {
    boardtest::BoardHarness h;
    boardtest::RoundFixture f;
    f.roundType = c.type;
    f.reachParameter1 = c.goal;
    f.star1 = c.star1;
    f.star2 = c.star2;
    f.star3 = c.star3;
    h.startRound(f, 3);
    const std::string& error = h.gm().setupError();
    // A null fragment means the setup must report nothing. Otherwise the fragment is searched for
    // inside the message, so the rest of its wording may change freely.
    if (!c.error) {
      EXPECT_EQ(error, "") << c.what;
      continue;
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    // A refused row must leave the board without caps, so that nothing playable is built on values
    // that could not be read.
    EXPECT_TRUE(h.gm().saveData->capDic.empty()) << c.what;
  }
}
