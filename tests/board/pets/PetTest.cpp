// The puzzle round's characters: their frame tables, the placement and fly-in,
// riding a falling cap, waiting for the cap that replaces a removed one, sleep
// after 200 ticks and waking on a tap or a drag, an undone swap that wins
// nothing, and the riding of characters restored with a saved round.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapsController.h"
#include "board/CoreGameManager.h"
#include "board/pets/Pet.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
// The first pair in petCapPositions places pets[0], the male, at (2,3), and the second places
// pets[1], the female, at (5,8). The other tests rely on that order and on these cells.
RoundFixture puzzle() {
  RoundFixture f = MoveBoard::endlessRound();
  f.roundType = RoundType::Puzzle;
  f.petCapPositions = "2,3|5,8";
  return f;
}

// A puzzle round that has already played its opening. The 60 frames run inside the constructor, so
// a test body starts with both characters down on their caps and every frame count in it begins
// after the fly-in.
struct PuzzleBoard : MoveBoard {
  PuzzleBoard() : MoveBoard(5, puzzle()) {
    GameManager::current()->playerData = std::make_shared<PlayerData>();
    h.steps(60);  // the fly-in
  }
  Pet* male() { return gm.saveData->pets.at(0).get(); }
  Pet* female() { return gm.saveData->pets.at(1).get(); }
  // A character stands 16 units above its cap's centre. Both positions are local ones, so the
  // comparison holds only while cap and character share one parent space.
  static engine::Vector3 standing(Cap* c) { return c->transform().localPosition() + engine::Vector3{0.f, 16.f, 0.f}; }
  // Three things must agree: the cap the character is tied to, its drawn place within 0.01 in x
  // and y, and its recorded cell. Checking the drawn place alone would miss a character that looks
  // right but still carries the cell it rode away from.
  bool standsOn(Pet* p, Cap* c) const {
    const engine::Vector3 a = p->transform().localPosition(), b = standing(c);
    return p->onCap.get() == c && std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f &&
           CoreGameManager::CapPositionEqual(p->pos, c->pos);
  }
};
}  // namespace

// No round is started here: the roles are created by name, and initData is called by hand before
// the tables are read.
TEST(PetTest, FrameTablesOfTheTwoRoles) {
  BoardHarness h;
  h.buildScene();
  Pet* male = Pet::create("RoleMale", nullptr);
  Pet* female = Pet::create("RoleFemale", nullptr);
  ASSERT_NE(male, nullptr);
  ASSERT_NE(female, nullptr);
  male->initData();
  female->initData();
  EXPECT_EQ(male->getMCRoleStateArray(MCRoleState::Idle).size(), 74u);
  EXPECT_EQ(female->getMCRoleStateArray(MCRoleState::Idle).size(), 113u);
  // The male alternates frames 18 and 19 eight times, while the female runs once through 14 to 19.
  // Index 19 is the last one that fits the 20 sprites checked at the end.
  EXPECT_EQ(male->getMCRoleStateArray(MCRoleState::Jump),
            (std::vector<int>{18, 19, 18, 19, 18, 19, 18, 19, 18, 19, 18, 19, 18, 19, 18, 19}));
  EXPECT_EQ(female->getMCRoleStateArray(MCRoleState::Jump), (std::vector<int>{14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(male->getMCRoleStateArray(MCRoleState::Scorn), (std::vector<int>{5, 5, 5, 5, 6, 6, 6, 6}));
  EXPECT_FLOAT_EQ(male->getMCRoleStateDelayTime(MCRoleState::Idle), 0.12f);
  EXPECT_FLOAT_EQ(female->getMCRoleStateDelayTime(MCRoleState::Idle), 0.08f);
  EXPECT_FLOAT_EQ(female->getMCRoleStateDelayTime(MCRoleState::Sad), 0.15f);
  // A state without frames gives an empty table but still a delay, 0.15 s, so code that plays a
  // state has to handle an empty list itself.
  EXPECT_TRUE(male->getMCRoleStateArray(MCRoleState::Unkown).empty());
  EXPECT_FLOAT_EQ(male->getMCRoleStateDelayTime(MCRoleState::Unkown), 0.15f);
  EXPECT_EQ(male->currentState, MCRoleState::Idle);
  EXPECT_EQ(male->sprites.size(), 20u);
}

TEST(PetTest, TheRolesFlyInOntoTheirCellsAndRide) {
  PuzzleBoard b;
  ASSERT_EQ(b.gm.saveData->pets.size(), 2u);
  // The casts check the concrete class behind each slot, since male() and female() go by index
  // alone.
  EXPECT_NE(dynamic_cast<RoleMale*>(b.male()), nullptr);
  EXPECT_NE(dynamic_cast<RoleFemale*>(b.female()), nullptr);
  b.h.steps(2);
  EXPECT_TRUE(b.standsOn(b.male(), b.h.at(2, 3)));
  EXPECT_TRUE(b.standsOn(b.female(), b.h.at(5, 8)));
  EXPECT_EQ(b.male()->currentState, MCRoleState::Idle);
  EXPECT_FLOAT_EQ(b.male()->transform().localScale().x, 1.f);
  EXPECT_TRUE(b.male()->isStartCheckPositon);
}

TEST(PetTest, ARidingCharacterFollowsItsCapDownTwoRowsAndLands) {
  PuzzleBoard b;
  Cap* ridden = b.h.at(5, 8);
  // Rows in a column lie two apart in y. Taking out (5,6) and (5,4) leaves two gaps under the
  // ridden cap, so it falls from y = 8 to 8 - 2 * 2 = 4.
  b.gm.removeSameCaps({b.h.at(5, 6), b.h.at(5, 4)}, true);
  bool jumped = false;
  float lowest = b.female()->transform().localPosition().y;
  for (int i = 0; i < 60; ++i) {
    b.h.steps(1);
    // The jump is over before the 60 frames are, so the state is sampled after each frame; a look
    // at the end would find only Idle.
    jumped |= b.female()->currentState == MCRoleState::Jump;
    lowest = std::min(lowest, b.female()->transform().localPosition().y);
  }
  EXPECT_TRUE(jumped);
  EXPECT_EQ(b.female()->currentState, MCRoleState::Idle);
  EXPECT_FLOAT_EQ(b.female()->transform().localScale().x, 1.f);
  EXPECT_TRUE(b.standsOn(b.female(), ridden));
  // The recorded cell has to follow the ride too. It ends at (5,4), the cell the cap landed in,
  // not at the starting (5,8).
  EXPECT_TRUE(CoreGameManager::CapPositionEqual(b.female()->pos, {5, 4}));
}

// Here the cap under the character goes away, unlike the ride above where the cap itself falls.
// The character changes over to the cap from (5,10) at once, but keeps its height until that cap
// has come down to it.
TEST(PetTest, ACharacterWhoseCapLeavesWaitsForTheCapThatTakesItsCell) {
  PuzzleBoard b;
  const engine::Vector3 before = b.female()->transform().localPosition();
  Cap* above = b.h.at(5, 10);
  b.gm.removeSameCaps({b.h.at(5, 8)}, true);
  b.h.steps(2);
  EXPECT_EQ(b.female()->onCap.get(), above) << "the cap falling into the cell";
  EXPECT_EQ(b.female()->currentState, MCRoleState::Jump);
  // While the new cap falls, the character stays where it was.
  while (above->transform().localPosition().y > b.gm.glPositionByCapPosition({5, 8}).y + 1.f) {
    // The height is compared before each step, so the check covers just the frames in which the
    // new cap is still more than 1 unit above the cell.
    EXPECT_FLOAT_EQ(b.female()->transform().localPosition().y, before.y);
    b.h.steps(1);
  }
  b.h.steps(3);
  EXPECT_EQ(b.female()->currentState, MCRoleState::Idle);
  EXPECT_FLOAT_EQ(b.female()->transform().localScale().x, 1.f);
  EXPECT_TRUE(b.standsOn(b.female(), above));
}

TEST(PetTest, SleepAfterTwoHundredTicksAndWakingOnATapOrADrag) {
  PuzzleBoard b;
  Pet* pet = b.female();
  int frames = 0;
  // The limit of 3000 frames turns a character that never falls asleep into a failed assertion
  // instead of an endless loop.
  while (pet->currentState != MCRoleState::Sleep && frames < 3000) {
    b.h.steps(1);
    ++frames;
  }
  ASSERT_EQ(pet->currentState, MCRoleState::Sleep);
  // Both counts past 200: the last one to restart was the position's, when the fly-in ended.
  EXPECT_EQ(pet->positionIndexer, 201);
  // This is a lower bound, not an exact value: the time count was not restarted when the fly-in
  // ended, so it may be ahead of the position count.
  EXPECT_GE(pet->timeIndexer, 201);
  EXPECT_TRUE(pet->zzSprite_->object().activeSelf());
  EXPECT_EQ(b.male()->currentState, MCRoleState::Sleep) << "both sleep, neither was woken";
  // A tap on its cap wakes it; the other sleeps on.
  b.h.at(5, 8)->selectClick();
  EXPECT_EQ(pet->currentState, MCRoleState::Idle);
  // Waking has to restart the time count. Left above 200, it would no longer hold back the next
  // sleep.
  EXPECT_EQ(pet->timeIndexer, 0);
  EXPECT_FALSE(pet->zzSprite_->object().activeSelf());
  EXPECT_EQ(b.male()->currentState, MCRoleState::Sleep);
  // With the selection dropped, the drag below starts with no chosen cap left over from the tap.
  b.gm.currentSelectCap.reset();
  // The start of a drag on its cap wakes it too.
  b.gm.capsController->dragBegins(b.screenOf(2, 3));
  EXPECT_EQ(b.male()->currentState, MCRoleState::Idle);
}

// The earlier sleep depends on when the fly-in ended. Measuring from a tap gives a known start, so
// the length of the wait itself can be checked.
TEST(PetTest, AWokenCharacterSleepsAgainTwentySecondsLater) {
  PuzzleBoard b;
  Pet* pet = b.female();
  ASSERT_TRUE(b.h.engine().runUntil([&] { return pet->currentState == MCRoleState::Sleep; }, 3000, kStep));
  b.h.at(5, 8)->selectClick();
  b.gm.currentSelectCap.reset();
  ASSERT_EQ(pet->currentState, MCRoleState::Idle);
  int steps = 0;
  while (pet->currentState != MCRoleState::Sleep && steps < 3000) {
    b.h.steps(1);
    ++steps;
  }
  // More than 200 ticks of 0.1 s: asleep in the tick after the twentieth second.
  const float seconds = kStep * static_cast<float>(steps);
  // Sleep needs more than 200 ticks, so 200 * 0.1 = 20.0 s is the lower bound and tick 201, at
  // 20.1 s, the upper one. The extra 0.001 absorbs rounding in the product.
  EXPECT_GE(seconds, 20.f);
  EXPECT_LE(seconds, 20.1f + 1e-3f);
}

// The characters are set so that they would be neighbours if the swap stayed. With y = 5 the male
// is at 3 and the female at 7; a lasting swap would bring her cap to 5, one row above him. The
// swap makes no line, so it is taken back and the round must not count as won.
TEST(PetTest, AnUndoneSwapThatWouldBringThemTogetherWinsNothing) {
  PuzzleBoard b;
  BoardBot bot(b.h.engine(), 1);
  // A column where the caps at y and y + 2 trade without a line: the male below them.
  for (int x = 0; x <= 7; ++x)
    for (int y = (x % 2 == 0 ? 5 : 4); y <= 12; y += 2) {
      Cap* low = b.h.at(x, y);
      Cap* high = b.h.at(x, y + 2);
      if (!low || !high || bot.swapMakesLine(low, high)) continue;
      // Cap and cell are set together for each character, because standsOn and the riding code
      // read both.
      b.male()->onCap = b.h.at(x, y - 2);
      b.male()->pos = {x, y - 2};
      b.female()->onCap = high;
      b.female()->pos = {x, y + 2};
      b.h.steps(2);
      // The drag goes 60 down from the upper cap, towards its partner at y.
      b.dragFrom(x, y + 2, {0.f, -60.f});
      ASSERT_TRUE(b.settle());
      b.h.steps(30);
      EXPECT_EQ(b.h.at(x, y + 2), high) << "the swap was undone";
      EXPECT_TRUE(b.standsOn(b.female(), high));
      for (auto& r : GameManager::current()->boardRequests()) EXPECT_NE(r.typeName, "BoardRoundGoal");
      EXPECT_FALSE(b.gm.roundWon);
      // The first fitting column is enough. If none is found, the loop runs out and FAIL reports
      // it, so the test cannot pass without having tried a swap.
      return;
    }
  FAIL() << "no such column";
}

// The inner scope ends the first board before the second is built, and only the record string
// passes between them. The second board is never started as a new round, so what it holds comes
// from loadGame.
TEST(PetTest, RestoredCharactersRideAgain) {
  std::string record;
  {
    PuzzleBoard b;
    b.gm.saveGame();
    record = BoardServices::roundRecord(b.gm.saveData->round);
  }
  ASSERT_FALSE(record.empty());
  useBoardScreen();
  BoardHarness h;
  BoardHarness::loadTables(puzzle());
  CoreGameManager& gm = h.buildScene();
  // The round number and its record must be in place before loadGame is called, since the load
  // takes no arguments.
  BoardServices::setGameRound(puzzle().round);
  BoardServices::saveRoundRecord(puzzle().round, record);
  gm.loadGame();
  ASSERT_EQ(gm.saveData->pets.size(), 2u);
  h.steps(2);
  Pet* female = gm.saveData->pets[1].get();
  EXPECT_TRUE(female->isStartCheckPositon);
  EXPECT_TRUE(PuzzleBoard::standing(gm.capAt({5, 8})).y == female->transform().localPosition().y);
  Cap* above = gm.capAt({5, 10});
  // Being at the right height does not prove that a restored character is tied to its cap.
  // Removing that cap does: she must take the one from (5,10), as in a round that was never saved.
  gm.removeSameCaps({gm.capAt({5, 8})}, true);
  h.steps(60);
  EXPECT_EQ(female->onCap.get(), above);
  EXPECT_EQ(female->currentState, MCRoleState::Idle);
}

// Each text but the last breaks one demand: two cells, plain numbers with nothing after them, and
// cells that exist. In "2,2" the sum is even, so no cell lies there, and "5,8x" has a trailing
// letter. The last text shows that the fixture itself is sound.
TEST(PetTest, APuzzleRoundWhosePetsAreNotTwoCellsOfTheBoardDoesNotStart) {
  for (const char* text : {"0", "2,3", "2,3|9,9", "a,b|5,8", "2,3|5,8x", "2,2|5,8", "2,3|5,8"}) {
    SCOPED_TRACE(text);
    useBoardScreen();
    BoardHarness h;
    RoundFixture f = puzzle();
    f.petCapPositions = text;
    h.startRound(f, 3);
    const bool good = std::string(text) == "2,3|5,8";
    EXPECT_EQ(h.gm().setupError().empty(), good) << h.gm().setupError();
  }
}
