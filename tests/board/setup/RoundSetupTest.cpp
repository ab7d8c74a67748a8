// The set-up by round type: target cells, given pieces on fixed and random
// cells, the goal text of RandomSpecified rounds, the count upkeep, the
// round-row check, the target cells' refresh and their help boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameManager.h"
#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/RoundRecords.h"
#include "board/RoundText.h"
#include "board/targets/TargetItems.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
// The target cells under the HUD holder, by class name, in order.
std::vector<std::string> cellNames(CoreGameManager& gm) {
  // A cell object carries its class name, so the names show both which cells were made and their
  // order.
  std::vector<std::string> out;
  engine::SceneObject* content = gm.targetController->content_.get();
  for (int i = 0; i < content->transform().childCount(); ++i)
    out.push_back(content->transform().child(i)->object().name());
  return out;
}

template <class Cell>
std::vector<Cell*> cells(CoreGameManager& gm) {
  // The cells come in child order, which is the order of the goal, so tests can match them to goal
  // pairs by index and take the newest with back().
  return gm.targetController->content_->getComponentsInChildren<Cell>(true);
}

int piecesOfKind(BoardHarness& h, int kind) {
  int n = 0;
  for (auto& [key, k] : h.kinds()) n += k == kind ? 1 : 0;
  return n;
}

bool opened(const std::string& board) {
  // Only the latest request counts. A board asked for earlier and followed by another is not
  // reported as opened.
  const auto& asked = GameManager::current()->boardRequests();
  return !asked.empty() && asked.back().typeName == board;
}

std::vector<std::string> repeat(const std::string& name, size_t n) { return std::vector<std::string>(n, name); }
}  // namespace

// Every round type: its cells, its given pieces and the set-up steps of its own.
TEST(RoundSetupTest, ByType) {
  // The loop runs over the numeric values of RoundType, so a type added after 36 is tested only
  // once this bound is raised.
  for (int t = 0; t <= 36; ++t) {
    SCOPED_TRACE(t);
    const auto type = static_cast<RoundType>(t);
    RoundFixture f;
    f.roundType = type;
    const bool given = ClassicRound::isSpecifiedCapTarget(type);
    // Rounds with given kinds need pairs of kind and count; the others read a plain number.
    f.reachParameter1 = given ? "205,3|101,4" : "30";
    // One grey piece goes on cell 3,8 for every type, so the checks below can tell which types use
    // the table of fixed pieces and which ignore it.
    f.specifiedCaps = {{201, 201, 3, 8}};
    if (type == RoundType::Puzzle) f.petCapPositions = "2,3|5,8";
    BoardHarness h;
    h.startRound(f, 9);
    CoreGameManager& gm = h.gm();
    ASSERT_TRUE(gm.setupError().empty()) << gm.setupError();
    std::vector<std::string> expected;
    switch (type) {
      case RoundType::AnyCap:
      case RoundType::Memory:
      case RoundType::ActivityMemory: expected = {"ClassicTargetItem"}; break;
      case RoundType::Ice:
      case RoundType::RandomIce: expected = {"IceTargetItem"}; break;
      case RoundType::Lock:
      case RoundType::RandomLock: expected = {"LockTargetItem"}; break;
      case RoundType::LockCap:
      case RoundType::RandomLockCap: expected = {"LockCapTargetItem"}; break;
      case RoundType::LockLayer3:
      case RoundType::RandomLockLayer3: expected = {"LockLayer3TargetItem"}; break;
      case RoundType::CollectCoin: expected = {"CollectCoinTargetItem"}; break;
      case RoundType::RandomSpecified:
        // The kinds of this type are drawn at the start and replace the fixture's goal text, so
        // the number of cells is taken from the resulting targets.
        expected = repeat("TargetItem", gm.saveData->currentTargetDic.size());
        EXPECT_GE(expected.size(), 2u);
        break;
      default:
        // The goal text has two pairs, which gives two cells. A type that reaches this point
        // without given kinds keeps the empty list and must show no cell.
        if (given) expected = {"TargetItem", "TargetItem"};
        break;
    }
    EXPECT_EQ(cellNames(gm), expected);
    // A memory round need not come to rest by itself, so it may go on without being idle.
    ASSERT_TRUE(h.runUntilIdle(3000) || gm.isMemoryRound());
    const bool memory = gm.isMemoryRound();
    const bool random = ClassicRound::isRandomTopSpecifiedCapTarget(type);
    // Fixed given pieces come from the table in every round but the memory and random-cell ones.
    EXPECT_EQ(piecesOfKind(h, 201), !memory && !random ? 1 : 0);
    if (!memory && !random) {
      EXPECT_EQ(h.at(3, 8)->type, CapType::Grey);
    }
    if (random) {
      // The goal "205,3" puts exactly three such pieces on random cells. The 101 pieces are not
      // counted, since that is an ordinary colour which the fill can add too.
      EXPECT_EQ(piecesOfKind(h, 205), 3);
      EXPECT_EQ(gm.saveData->currentSpecifiedCapsDic.at(CapType::Black2Black), 3);
    }
    // RandomSpecified is left out because its drawn goal does not keep the kinds 205 and 101.
    if (given && type != RoundType::RandomSpecified) {
      EXPECT_EQ(gm.saveData->currentTargetDic.keys(), (std::vector<int>{205, 101}));
    }
    // The two activity types show the clock in place of the step count, whose whole parent object
    // is hidden.
    const bool clock = type == RoundType::ActivityArcade || type == RoundType::ActivityMemory;
    EXPECT_EQ(gm.activityTimeText->object().activeSelf(), clock);
    EXPECT_EQ(gm.stepsText->transform().parent()->object().activeSelf(), !clock);
    EXPECT_EQ(opened("BoardActivityRoundStartMemory"), type == RoundType::ActivityMemory);
    EXPECT_EQ(gm.btnHint->activeSelf(), type != RoundType::ActivityMemory);
  }
}

TEST(RoundSetupTest, GoalTextPartsThatAreNotPairsAreSkipped) {
  RoundFixture f;
  f.roundType = RoundType::Specified;
  f.reachParameter1 = "205,10|bad|101,25";
  BoardHarness h;
  h.startRound(f, 2);
  // The cells write their texts when they are updated, so one step has to pass before the counts
  // can be read.
  h.steps(1);
  auto items = cells<TargetItem>(h.gm());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->capType_, 205);
  // Kind 205 has a help board and so shows its info button; the plain colour 101 has none.
  EXPECT_TRUE(items[0]->infoButton_->object().activeSelf());
  EXPECT_EQ(items[0]->countTxt_->text(), "10");
  EXPECT_EQ(items[1]->capType_, 101);
  EXPECT_FALSE(items[1]->infoButton_->object().activeSelf());
  EXPECT_EQ(items[1]->countTxt_->text(), "25");
}

// A RandomSpecified round makes up 2 to 5 distinct present colours with 5 to 17 each, and shows that text.
TEST(RoundSetupTest, RandomSpecifiedGoalTextOverManySeeds) {
  std::set<size_t> sizes;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    RoundFixture f;
    f.roundType = RoundType::RandomSpecified;
    BoardHarness h;
    h.startRound(f, seed);
    CoreGameManager& gm = h.gm();
    // The drawn text is stored in both the round row and the save data, so later readers of either
    // see the same goal.
    EXPECT_EQ(gm.currentClassicRound->reachParameter1, gm.saveData->reachParameter1);
    const auto pairs = RoundText::parseKindCounts(gm.saveData->reachParameter1);
    sizes.insert(pairs.size());
    ASSERT_GE(pairs.size(), 2u);
    ASSERT_LE(pairs.size(), 5u);
    // A set drops duplicates, so an equal size below proves that no kind was drawn twice.
    std::set<int> kinds;
    for (auto [kind, count] : pairs) {
      EXPECT_TRUE(kind >= 100 && kind <= 104) << kind;
      EXPECT_TRUE(count >= 5 && count <= 17) << count;
      kinds.insert(kind);
    }
    EXPECT_EQ(kinds.size(), pairs.size());
    auto items = cells<TargetItem>(gm);
    ASSERT_EQ(items.size(), pairs.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->capType_, pairs[i].first);
  }
  // The bounds above would also hold if one size were never drawn. Collecting the sizes over all
  // seeds shows that each of the four turns up.
  EXPECT_EQ(sizes, (std::set<size_t>{2, 3, 4, 5}));
}

// Mend: with fewer present colours than drawn kinds the text takes every present colour once.
TEST(RoundSetupTest, RandomSpecifiedWithThreeColoursTakesAtMostThree) {
  std::set<size_t> sizes;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    RoundFixture f;
    f.roundType = RoundType::RandomSpecified;
    // With three colours a draw of 3, 4 or 5 kinds ends in three pairs, so only the sizes 2 and 3
    // can appear.
    f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}};
    BoardHarness h;
    h.startRound(f, seed);
    const auto pairs = RoundText::parseKindCounts(h.gm().saveData->reachParameter1);
    std::set<int> kinds;
    for (auto [kind, count] : pairs) kinds.insert(kind);
    EXPECT_EQ(kinds.size(), pairs.size()) << seed;
    sizes.insert(pairs.size());
  }
  EXPECT_EQ(sizes, (std::set<size_t>{2, 3}));
}

TEST(RoundSetupTest, RandomCandidatesLeaveOutTheBottomCellsInGreyRounds) {
  // A cell exists where one coordinate is even and the other odd. Four even columns with 7 cells
  // each give 28, listed first, and four odd columns with 8 each give 32, in all 60. Grey rounds
  // drop the rows 0 and 1, one cell from each of the 8 columns, which leaves 52. The even columns
  // then hold 24, so 1_2 stands at index 24.
  const auto all = CoreGameManager::randomSpecifiedCandidates(false);
  const auto grey = CoreGameManager::randomSpecifiedCandidates(true);
  ASSERT_EQ(all.size(), 60u);
  ASSERT_EQ(grey.size(), 52u);
  EXPECT_EQ(all[0], "0_1");
  EXPECT_EQ(all[27], "6_13");
  EXPECT_EQ(all[28], "1_0");
  EXPECT_EQ(grey[0], "0_3");
  EXPECT_EQ(grey[24], "1_2");
  for (RoundType t : {RoundType::RandomGrey, RoundType::RandomGrey2Grey}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      RoundFixture f;
      f.roundType = t;
      f.reachParameter1 = t == RoundType::RandomGrey ? "201,20" : "204,20";
      BoardHarness h;
      h.startRound(f, seed);
      // The pieces are looked at right after the start, before any frame moves them, so the keys
      // are the cells that were drawn.
      for (auto& [key, kind] : h.kinds())
        if (kind == 201 || kind == 204) {
          // The row is the part of the key after the comma: "3,8" gives 8. A grey piece in row 0
          // or 1 would fail here.
          EXPECT_GE(std::stoi(key.substr(key.find(',') + 1)), 2) << key;
        }
    }
  }
}

// Mend: more given pieces than candidate cells place what fits and log what was left.
TEST(RoundSetupTest, RandomPiecesStopWhenTheCellsRunOut) {
  RoundFixture f;
  f.roundType = RoundType::RandomBlack2Black;
  // The first pair takes 50 of the 60 candidate cells. The second wants 20 and finds 10, so 10 are
  // placed and 10 are named in the log.
  f.reachParameter1 = "205,50|206,20";
  BoardHarness h;
  engine::LogCapture log;
  h.startRound(f, 4);
  EXPECT_TRUE(log.contains("no cell is left for 10 of 206", engine::LogLevel::Error));
  EXPECT_EQ(piecesOfKind(h, 205), 50);
  EXPECT_EQ(piecesOfKind(h, 206), 10);
  // A board filled entirely with given pieces must still come to rest.
  EXPECT_TRUE(h.runUntilIdle());
}

TEST(RoundSetupTest, TargetCountsNeverFallBelowZero) {
  RoundFixture f;
  f.roundType = RoundType::Specified;
  f.reachParameter1 = "205,1|101,2";
  BoardHarness h;
  h.startRound(f, 2);
  CoreGameManager& gm = h.gm();
  ASSERT_TRUE(h.runUntilIdle());
  Cap* red = nullptr;
  // The loop takes a piece of kind 101, which the goal names with a count of 2. The last match
  // wins, and any would do.
  for (auto& e : gm.saveData->capDic.entries())
    if (e.value->type == CapType::Green) red = e.value.get();
  ASSERT_NE(red, nullptr);
  // Three calls against a count of 2 go 2, 1, 0 and stay at 0. The other target keeps its 1, and
  // no entry is added for a kind outside the goal.
  for (int i = 0; i < 3; ++i) gm.checkCurrentTargetDic(red);
  EXPECT_EQ(gm.saveData->currentTargetDic.at(101), 0);
  EXPECT_EQ(gm.saveData->currentTargetDic.at(205), 1);
  EXPECT_FALSE(gm.saveData->currentTargetDic.containsKey(100));
}

// The cells poll the round state: one pop per change, clamped at 0, and the done mark stays.
TEST(RoundSetupTest, TargetCellRefresh) {
  RoundFixture f;
  f.reachParameter1 = "30";
  BoardHarness h;
  h.startRound(f, 2);
  CoreGameManager& gm = h.gm();
  h.steps(1);
  ClassicTargetItem* cell = cells<ClassicTargetItem>(gm).at(0);
  engine::Transform* text = &cell->countTxt_->transform();
  EXPECT_EQ(cell->countTxt_->text(), "30");
  // The first text also starts a pop, so it has to run out before the next one can be told apart
  // from it.
  h.steps(20);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(text), 0);
  // The cell shows what is left: 30 - 4 = 26.
  gm.saveData->currentRemovedCount = 4;
  h.steps(1);
  EXPECT_EQ(cell->countTxt_->text(), "26");
  EXPECT_GT(TransformExtend::numberOfRunningActions(text), 0);
  h.steps(20);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(text), 0);  // no second pop while nothing changes
  EXPECT_FLOAT_EQ(text->localScale().x, 1.f);
  // This overshoots the goal, and 30 - 35 = -5 is shown as 0. The done picture then takes the
  // place of the number.
  gm.saveData->currentRemovedCount = 35;
  h.steps(2);
  EXPECT_EQ(cell->countTxt_->text(), "0");
  EXPECT_TRUE(cell->OKImg_->object().activeSelf());
  EXPECT_FALSE(cell->countTxt_->object().activeSelf());
  // A removed count of 0 would mean 30 left again, but a finished cell does not go back.
  gm.saveData->currentRemovedCount = 0;
  h.steps(2);
  EXPECT_TRUE(cell->OKImg_->object().activeSelf());
  EXPECT_EQ(cell->countTxt_->text(), "0");
}

TEST(RoundSetupTest, HelpBoardsOfTheCells) {
  BoardHarness h;
  RoundFixture f;
  h.startRound(f, 2);
  CoreGameManager& gm = h.gm();
  const struct {
    int kind;
    const char* board;
  } kinds[] = {
      {201, "BoardHelpGrey201"},          {202, "BoardHelpBlackHacker202"},     {203, "BoardHelpBlackStar203"},
      {204, "BoardHelpGrey2Grey204"},     {205, "BoardHelpBlack2Black205"},     {206, "BoardHelpBlack2Lock206"},
      {207, "BoardHelpBlack2LockCap207"}, {208, "BoardHelpBlack2LockLayer208"}, {209, "BoardHelpBlack2LockSnow209"},
      {210, "BoardHelpSixBomb210"},       {211, "BoardHelpFiveRocket211"},      {212, "BoardHelpFourAtomic212"}};
  for (auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // The targets are cleared so that the set-up builds a cell for this kind alone. No frame runs
    // between the passes, so cells of earlier passes may still be there, and back() picks the new
    // one.
    gm.saveData->currentTargetDic.clear();
    gm.saveData->currentTargetDic.set(k.kind, 2);
    gm.setupRoundTypeSpecifiedTarget();
    TargetItem* cell = cells<TargetItem>(gm).back();
    // The kinds 210 to 212 hide the info button but still have a help board, which is why the
    // click below goes through the picture.
    EXPECT_EQ(cell->infoButton_->object().activeSelf(), k.kind <= 209);
    EXPECT_EQ(cell->paintImg_->object().activeSelf(), k.kind == 203);
    cell->capButton_->onClick.invoke();  // the picture opens the help too, also where the info button is hidden
    EXPECT_TRUE(opened(k.board));
  }
  // A plain colour has no help board. The number of requests is compared because the last request,
  // from the loop above, would still be there if nothing new were asked for.
  const size_t asked = GameManager::current()->boardRequests().size();
  gm.saveData->currentTargetDic.clear();
  gm.saveData->currentTargetDic.set(101, 2);
  gm.setupRoundTypeSpecifiedTarget();
  cells<TargetItem>(gm).back()->infoClick();
  EXPECT_EQ(GameManager::current()->boardRequests().size(), asked);
  const struct {
    void (CoreGameManager::*setup)();
    const char* board;
  } items[] = {{&CoreGameManager::setupRoundTypeCollectCoinTarget, "BoardHelpCollectCoin"},
               {&CoreGameManager::setupRoundTypeIceTarget, "BoardHelpIce"},
               {&CoreGameManager::setupRoundTypeLockTarget, "BoardHelpLock"},
               {&CoreGameManager::setupRoundTypeLockCapTarget, "BoardHelpLockCap"},
               {&CoreGameManager::setupRoundTypeLockLayer3Target, "BoardHelpLockLayer3"}};
  for (auto& i : items) {
    SCOPED_TRACE(i.board);
    (gm.*i.setup)();
    // The five item cells share the base ItemTargetCell, so one loop can press the info button of
    // each.
    ItemTargetCell* cell = cells<ItemTargetCell>(gm).back();
    cell->infoButton_->onClick.invoke();
    EXPECT_TRUE(opened(i.board));
  }
}

// Rows the set-up cannot build are refused before anything is placed, logged with the round.
TEST(RoundSetupTest, RoundRowCheck) {
  // The cell 2,4 is off the board because both coordinates are even, while 3,4 is a real cell. The
  // last case therefore fails for its kind and not for its place.
  const struct {
    const char* name;
    RoundType type;
    const char* reach;
    std::vector<RoundFixture::GivenPiece> given;
    const char* message;
  } cases[] = {
      {"kind twice", RoundType::Specified, "101,5|101,3", {}, "names the kind 101 twice"},
      {"kind without a class", RoundType::Grey, "201,4|250,2", {}, "names the kind 250, which has no piece"},
      {"fixed piece off the board", RoundType::AnyCap, "30", {{201, 201, 2, 4}}, "puts a piece off the board at 2,4"},
      {"fixed piece without a class", RoundType::AnyCap, "30", {{250, 250, 3, 4}}, "names the kind 250"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoundFixture f;
    f.round = 9;
    f.roundType = c.type;
    f.reachParameter1 = c.reach;
    f.specifiedCaps = c.given;
    BoardHarness h;
    engine::LogCapture log;
    h.startRound(f, 1);
    // The message is searched for as a part, since the full error may say more around it.
    EXPECT_NE(h.gm().setupError().find(c.message), std::string::npos) << h.gm().setupError();
    EXPECT_TRUE(log.contains("round 9", engine::LogLevel::Error));
    EXPECT_FALSE(h.gm().roundStarted());
    // Neither a piece nor a target cell may remain from a refused row, so the check has to come
    // before the first step that builds anything.
    EXPECT_TRUE(h.keys().empty());
    EXPECT_TRUE(cellNames(h.gm()).empty());
  }
}
