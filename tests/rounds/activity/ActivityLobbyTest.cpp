// The activity lobby boards against a scripted server: the boards the lobby
// reopens, the open-time guard, the rule rows, the plays refused at 0, the
// arcade draw and start, the pending arcade scores sent on opening, and the
// memory map: node states, the pending memory results per entry, the claim
// and the enter gate.
#include <gtest/gtest.h>

#include "activity/ActivityTestSupport.h"
#include "app/counters/RewardFlights.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "app/records/LocalRecords.h"
#include "app/records/RoundChapters.h"
#include "app/records/TextRecords.h"
#include "board/BoardRandom.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "rounds/activity/BoardActivityArcadeRoundStart.h"
#include "rounds/activity/BoardActivityMemoryRoundStart.h"
#include "rounds/activity/BoardRule.h"
#include "rounds/start/BoardMoneyConsumeItem.h"

namespace activitytest {
namespace {

// Each test scripts the server by route through replies_, refused_ or refusedCalls_, shows a board
// or clicks on it, lets frames run, and then checks the recorded request bodies, the boards on the
// canvas and the player data. The script has to be in place before a board is shown, because
// opening one already sends its load request, preceded by any pending results. Several tests
// refuse a request first and then repeat the action, to see that guards such as isExe and
// isExeCheck were released and that nothing was lost.
constexpr const char* LoadArcade = "game.activityHandler.loadActivityArcade";
constexpr const char* StartArcade = "game.activityHandler.startActivityArcadeRound";
constexpr const char* FinishArcade = "game.activityHandler.finishActivityArcade";
constexpr const char* LoadMemory = "game.activityHandler.loadActivityMemoryRoundStates";
constexpr const char* FinishMemory = "game.activityHandler.finishActivityMemoryRound";
constexpr const char* ClaimMemory = "game.activityHandler.updateActivityMemoryRoundState";
constexpr const char* StartMemory = "game.activityHandler.startActivityMemoryRound";

// The explicit path picks the memory rounds' own table; the other rows here are created from their
// type and id alone.
std::shared_ptr<ClassicRound> memoryRow(int id) {
  return NSEntityFactory::create<ClassicRound>(id, "Data/Tables/Round/ActivityMemoryRound");
}

// ------------------------------------------------------------------ lobby buttons and reopening

struct ReopenCase {
  const char* name;
  const char* button;
  const char* board;
  // True closes the board through closeClick before the lobby is left; false leaves with the board
  // still open.
  bool closedFirst;
  // Whether the second openLobby is expected to show the board; in the listed cases this is the
  // opposite of closedFirst.
  bool reopened;
};

class ReopenTest : public ActivityTest, public ::testing::WithParamInterface<ReopenCase> {};

// The test follows gm_->lastShowBoard across the scene change. The button sets it to the board's
// name and closeClick empties it, while leaving for a round with the board open keeps the name,
// and the board is then expected back.
TEST_P(ReopenTest, TheLobbyReopensTheBoardItsButtonOpenedUntilItIsClosed) {
  const ReopenCase& c = GetParam();
  openLobby();
  settle();
  engine::Button* button = lobbyButton(c.button);
  ASSERT_NE(button, nullptr);
  button->onClick.invoke();
  frame();
  EXPECT_TRUE(open(c.board));
  EXPECT_EQ(gm_->lastShowBoard, c.board);
  settle();
  if (c.closedFirst) {
    auto* lobby = board<BoardActivityLobby>();
    ASSERT_NE(lobby, nullptr);
    lobby->closeClick();
    frame();
    EXPECT_TRUE(gm_->lastShowBoard.empty());
  }
  // Leaving the lobby (for a round) and coming back.
  gm_->LoadSceneLevel(NSSceneType::SingleCommunity);
  frame();
  openLobby();
  EXPECT_EQ(open(c.board), c.reopened);
  // Counting by the common base also catches a second copy, or a different activity's board opened
  // in place of the expected one.
  EXPECT_EQ(boards<BoardActivityLobby>(), c.reopened ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReopenTest,
    ::testing::Values(
        ReopenCase{"ArcadeClosed", "ActivityArcadeButton", "BoardActivityArcadeRound", true, false},
        ReopenCase{"ArcadeLeftThroughAPlay", "ActivityArcadeButton", "BoardActivityArcadeRound", false, true},
        ReopenCase{"MemoryClosed", "ActivityMemoryButton", "BoardActivityMemoryRound", true, false},
        ReopenCase{"MemoryLeftThroughAPlay", "ActivityMemoryButton", "BoardActivityMemoryRound", false, true},
        ReopenCase{"ChallengeClosed", "ActivityChallengeButton", "BoardActivityChallengeRound", true, false},
        ReopenCase{"ChallengeLeftThroughAPlay", "ActivityChallengeButton", "BoardActivityChallengeRound", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ shared lobby behaviour

TEST_F(ActivityTest, TheOpenTimeTaskRunsOnceAtATimeAndReleasesItsGuardEvenWhenRefused) {
  auto* b = gm_->canvas()->show<BoardActivityArcadeRound>();
  ASSERT_NE(b, nullptr);
  frame();
  ASSERT_TRUE(b->isExeCheck) << "the first run is waiting for its replies";
  // Started while the first run still waits for its replies. The guard has to turn this one away,
  // so after settling the run count is 1 and the load request has gone out once.
  b->startTask(b->loadServerDatas());
  settle();
  EXPECT_EQ(b->loadRuns(), 1);
  EXPECT_FALSE(b->isExeCheck);
  EXPECT_EQ(sent(LoadArcade).size(), 1u);
  // A refused reply ends the run by another way out. The guard must drop there too, otherwise no
  // later run could start on this board.
  refused_ = {LoadArcade};
  b->startTask(b->loadServerDatas());
  settle();
  EXPECT_EQ(b->loadRuns(), 2);
  EXPECT_FALSE(b->isExeCheck);
}

struct RuleCase {
  const char* board;
  // Id of the expected row in the RuleMemo table.
  int row;
};

class RuleTest : public ActivityTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, RuleOpensTheActivitysRuleRow) {
  // Showing the board by its type name lets one test body serve the three boards; the cast gives
  // access to ruleClick on their common base.
  auto* lobby = dynamic_cast<BoardActivityLobby*>(gm_->canvas()->show(std::string_view(GetParam().board)));
  ASSERT_NE(lobby, nullptr);
  settle();
  lobby->ruleClick();
  frame();
  auto* rule = board<BoardRule>();
  ASSERT_NE(rule, nullptr);
  auto row = NSEntityFactory::create<RuleMemo>(GetParam().row);
  EXPECT_EQ(rule->nameTxt_->text(), row->name());
  EXPECT_EQ(rule->memoTxt_->text(), row->memo());
  rule->closeClick();
  frame();
  EXPECT_EQ(boards<BoardRule>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, RuleTest,
                         ::testing::Values(RuleCase{"BoardActivityMemoryRound", RuleMemo::Memory},
                                           RuleCase{"BoardActivityArcadeRound", RuleMemo::Arcade},
                                           RuleCase{"BoardActivityChallengeRound", RuleMemo::Challenge}),
                         [](const auto& info) { return std::string(info.param.board); });

// The arcade checks the remaining plays in the lobby board's playClick, before a round is drawn.
// isExe must be down again afterwards, so that a click after buying plays gets through.
TEST_F(ActivityTest, NoArcadePlayLeftOffersTheBuyBoardAndDrawsNothing) {
  gm_->playerData->activityArcadeTimes = 0;
  auto* b = gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  b->playClick();
  frame();
  EXPECT_TRUE(open("BoardBuyActivityArcadeTimes"));
  EXPECT_EQ(boards<BoardActivityArcadeRoundStart>(), 0);
  EXPECT_FALSE(b->isExe);
  EXPECT_TRUE(sent(StartArcade).empty());
}

// Here the remaining plays are checked one board later than in the arcade: the start board already
// has its round, and newGameClick is what gets turned away before a request is sent.
TEST_F(ActivityTest, NoMemoryPlayLeftOffersTheBuyBoardAndSendsNothing) {
  gm_->playerData->activityMemoryTimes = 0;
  auto* start = gm_->canvas()->show<BoardActivityMemoryRoundStart>();
  ASSERT_NE(start, nullptr);
  start->loadData(memoryRow(20001));
  frame();
  start->newGameClick();
  settle();
  EXPECT_TRUE(open("BoardBuyActivityMemoryTimes"));
  EXPECT_FALSE(start->isExe);
  EXPECT_TRUE(sent(StartMemory).empty());
}

// ------------------------------------------------------------------ arcade

TEST_F(ActivityTest, TheDrawKeepsToItsRangeAndASeedGivesAFixedSequence) {
  // Both ends of the range count, so equal ends leave a single possible id.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(BoardActivityArcadeRound::drawRound(20022, 20022), 20022);
  auto sequence = [] {
    // Seeding inside the lambda restarts the generator on each call, so the second run must repeat
    // the same twelve draws.
    BoardRandom::seed(77);
    std::vector<int> out;
    for (int i = 0; i < 12; ++i) out.push_back(BoardActivityArcadeRound::drawRound(20021, 20024));
    return out;
  };
  const std::vector<int> first = sequence();
  EXPECT_EQ(sequence(), first);
  for (int id : first) {
    EXPECT_GE(id, 20021);
    EXPECT_LE(id, 20024);
  }
  EXPECT_EQ(BoardActivityArcadeRound::drawRound(5, 4), 0) << "an empty range draws nothing";
}

TEST_F(ActivityTest, PlayOpensTheStartBoardOfARoundFromTheArcadeChapter) {
  auto* b = gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  b->playClick();
  frame();
  auto* start = board<BoardActivityArcadeRoundStart>();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->classicRound_, nullptr);
  // The draw is not seeded here, so the test can only check that the id lies within the chapter's
  // range, and then that the text shown belongs to the id drawn.
  EXPECT_GE(start->classicRound_->id(), 20021);
  EXPECT_LE(start->classicRound_->id(), 20024);
  EXPECT_EQ(start->roundInfoTxt_->text(), start->classicRound_->memo());
  EXPECT_EQ(start->items.size(), 7u) << "a toggle for each of the table's coin-shop boosters";
  EXPECT_FALSE(b->isExe);
}

TEST_F(ActivityTest, ARoundTheTableLacksOpensNothingAndReleasesThePlay) {
  // The row is shared with the board: changing its range here changes what playClick draws from.
  // With both ends at 29999 the draw can only give an id that has no round row. The old ends are
  // put back before the checks, because the second play and later tests use the same row.
  auto chapter = NSEntityFactory::create<ClassicRoundBig>(ClassicRoundBig::ActivityArcadeId);
  const int start = chapter->startRound, end = chapter->endRound;
  chapter->startRound = chapter->endRound = 29999;
  auto* b = gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  b->playClick();
  frame();
  chapter->startRound = start;
  chapter->endRound = end;
  EXPECT_EQ(boards<BoardActivityArcadeRoundStart>(), 0);
  EXPECT_FALSE(b->isExe) << "the next play can draw again";
  b->playClick();
  frame();
  EXPECT_EQ(boards<BoardActivityArcadeRoundStart>(), 1);
}

TEST_F(ActivityTest, AStartWithoutBoostersSendsAnEmptyListAndHandsTheRoundOver) {
  auto* lobby = gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  lobby->playClick();
  frame();
  auto* start = board<BoardActivityArcadeRoundStart>();
  ASSERT_NE(start, nullptr);
  const int id = start->classicRound_->id();
  // The first start is refused to show that gameRound stays 0 and isExe drops; the same board then
  // starts again with an accepted reply.
  refused_ = {StartArcade};
  start->newGameClick();
  settle();
  ASSERT_EQ(sent(StartArcade).size(), 1u);
  EXPECT_FALSE(start->isExe) << "a refused start can be tried again";
  EXPECT_EQ(gm_->gameRound, 0);
  refused_.clear();
  replies_[StartArcade] = {{"activityArcadeTimes", 4}, {"items", json::array()}};
  // Raised by hand so that the later check proves the accepted start lowers it.
  gm_->isLoadingData = true;
  start->newGameClick();
  // Waits just for the second reply and then steps one frame, since the token's flight must still
  // be on the canvas for the last check.
  until([&] { return sent(StartArcade).size() == 2 && !client_->busy(); });
  frame();
  // Index 1 is the second attempt, as sent keeps the refused one too. With no booster chosen the
  // field must be present as an empty array, not missing or null.
  EXPECT_EQ(sent(StartArcade)[1]["useItemIds"], json::array());
  EXPECT_EQ(gm_->gameRound, id);
  EXPECT_FALSE(gm_->isLoadingData);
  EXPECT_EQ(gm_->playerData->activityArcadeTimes, 4);
  // Unlike after the refusal, isExe stays up once the round is handed over, so another click
  // cannot start it twice.
  EXPECT_TRUE(start->isExe);
  NSUICanvas* ui = gm_->canvas();
  EXPECT_NE(ui->object().getComponentInChildren<FlyActivityTimes>(true), nullptr) << "the play token flies";
}

TEST_F(ActivityTest, ARefusedArcadeStartArmsItsBoostersAgain) {
  std::vector<std::shared_ptr<ConsumeItem>> rows;
  // Collects the coin-shop boosters in table order. The test relies on the start board listing its
  // toggles in the same order, so that items[0] belongs to rows[0]; the isUse assertion after the
  // click confirms it.
  for (auto& row : NSEntityFactory::createBySource<ConsumeItem>())
    if (row->shopType == ShopType::Money) rows.push_back(row);
  ASSERT_FALSE(rows.empty());
  // Gives the player two of the booster, so that the toggle has stock to use.
  auto item = std::make_shared<Item>();
  item->itemId = rows[0]->id();
  item->classType = ClassType::ItemType;
  item->itemNumber = 2;
  gm_->playerData->serverItems[PlayerData::itemKey(item->itemId)] = item;
  auto* lobby = gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  lobby->playClick();
  frame();
  auto* start = board<BoardActivityArcadeRoundStart>();
  ASSERT_NE(start, nullptr);
  start->items[0]->useItemClick();
  ASSERT_TRUE(rows[0]->isUse);
  refused_ = {StartArcade};
  start->newGameClick();
  settle();
  ASSERT_EQ(sent(StartArcade).size(), 1u);
  // The booster's id went out with the refused request, yet its row must still be marked for use,
  // or a second try would leave it out.
  EXPECT_EQ(sent(StartArcade)[0]["useItemIds"], json::array({rows[0]->id()}));
  EXPECT_TRUE(rows[0]->isUse) << "the mark still pulses: the row is armed again";
  EXPECT_FALSE(start->isExe);
}

TEST_F(ActivityTest, ArcadeScoresRefusedOnOpeningAreSentAgainAtTheNextOpening) {
  auto entry = std::make_shared<ArcadeRankData>();
  entry->score = 321.f;
  gm_->playerData->activityArcadeRankDatas.push_back(entry);
  // The entry is stored as well as held in memory, as it would be after a round whose score has
  // not been sent.
  gm_->saveActivityArcadeRankData();
  refused_ = {FinishArcade};
  auto* b = gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  // A refusal leaves the entry marked as unsent, and that mark is what makes the next opening
  // upload it again.
  EXPECT_EQ(entry->sendArcadeState, SendArcadeState::No);
  EXPECT_EQ(sent(LoadArcade).size(), 1u) << "the state is asked for after a refused upload";
  b->closeClick();
  frame();
  refused_.clear();
  gm_->canvas()->show<BoardActivityArcadeRound>();
  settle();
  // Requests add up over both openings: index 0 is the refused upload, index 1 the repeated one.
  ASSERT_EQ(sent(FinishArcade).size(), 2u);
  EXPECT_EQ(sent(FinishArcade)[1]["score"], 321);
  EXPECT_EQ(entry->sendArcadeState, SendArcadeState::OK);
}

// ------------------------------------------------------------------ memory map

using State = ActivityMemoryRoundState;

struct MapCase {
  const char* name;
  json reply;  // the state reply's activityMemoryDatas; null: the reply carries none
  // Expected states from the first node on; nodes past the end of the list are expected to be
  // NotPass.
  std::vector<State> states;
};

class MapStatesTest : public ActivityTest, public ::testing::WithParamInterface<MapCase> {};

// The node after the last passed one is expected to be New. In the second case the states 2, 2, 1
// make nodes 1 and 2 collected, node 3 passed with its reward still to claim, node 4 New, and
// nodes 5 to 8 locked.
TEST_P(MapStatesTest, NodesShowTheServersState) {
  const MapCase& c = GetParam();
  // A null case leaves the key out of the reply altogether, and the map must still open with its
  // first node New.
  replies_[LoadMemory] = c.reply.is_null() ? json::object() : json{{"activityMemoryDatas", c.reply}};
  auto* map = gm_->canvas()->show<BoardActivityMemoryRound>();
  ASSERT_NE(map, nullptr);
  settle();
  // Gives a claim started by the fill time to play its frames, so the checks see the node after
  // the claim.
  advance(1.f);
  ASSERT_EQ(map->roundItems.size(), 8u);
  for (size_t i = 0; i < map->roundItems.size(); ++i) {
    const State want = i < c.states.size() ? c.states[i] : State::NotPass;
    auto* node = map->roundItems[i].get();
    // A node that arrives as PassedNotCollect has claimed its reward by now, so it must read
    // Collected and show the passed mark.
    EXPECT_EQ(static_cast<int>(node->state_),
              static_cast<int>(want == State::PassedNotCollect ? State::Collected : want))
        << "node " << i;
    EXPECT_EQ(node->lockImg_->object().activeSelf(), want == State::NotPass) << "node " << i;
    EXPECT_EQ(node->highlight_->object().activeSelf(), want == State::New) << "node " << i;
    EXPECT_EQ(node->passedImg_->object().activeSelf(), want == State::Collected || want == State::PassedNotCollect)
        << "node " << i;
    EXPECT_EQ(node->text_->text(), "第" + std::to_string(i + 1) + "关");
  }
  int claims = 0;
  // One claim is expected for each node that arrived with its reward uncollected, and none for the
  // others.
  for (State s : c.states) claims += s == State::PassedNotCollect;
  EXPECT_EQ(static_cast<int>(sent(ClaimMemory).size()), claims);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapStatesTest,
    ::testing::Values(MapCase{"NoRoundPassed", {{"round", 0}, {"score", 0}, {"states", json::array()}}, {State::New}},
                      MapCase{"TwoCollectedTheThirdClaims",
                              {{"round", 20003}, {"score", 90}, {"states", {2, 2, 1}}},
                              {State::Collected, State::Collected, State::PassedNotCollect, State::New}},
                      MapCase{"NoStateInTheReply", nullptr, {State::New}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityTest, AMapWhoseNodesDoNotMatchTheTableIsLeftAsLaidOut) {
  replies_[LoadMemory] = {{"activityMemoryDatas", {{"round", 0}, {"score", 0}, {"states", json::array()}}}};
  auto* map = gm_->canvas()->show<BoardActivityMemoryRound>();
  // Taken out before the reply arrives, leaving seven nodes for the table's eight rounds. The fill
  // must then touch none of them: they keep a null round and their lock.
  map->roundItems.pop_back();
  settle();
  for (auto& n : map->roundItems) {
    EXPECT_EQ(n->classicRound_, nullptr);
    EXPECT_TRUE(n->lockImg_->object().activeSelf());
  }
}

struct PendingCase {
  const char* name;
  // Zero-based positions among the calls to the finish route: 0 refuses the first upload, 1 the
  // second.
  std::set<int> refusedCalls;
  int sentCount;
  // Round ids still pending afterwards, in ascending order.
  std::vector<int> left;
};

class PendingMemoryTest : public ActivityTest, public ::testing::WithParamInterface<PendingCase> {};

// Results go up one at a time in order of round id, and the first refusal stops the run. Refusing
// call 0 means one request with both results kept; refusing call 1 means two requests, with 20001
// gone and 20002 kept.
TEST_P(PendingMemoryTest, EachAcceptedResultLeavesAtOnceAndTheFirstRefusalKeepsTheRest) {
  const PendingCase& c = GetParam();
  gm_->playerData->localActivityMemoryRoundDatas.insert_or_assign(20001, 30.f);
  gm_->playerData->localActivityMemoryRoundDatas.insert_or_assign(20002, 40.f);
  // Saved before the board opens, so the device copy starts with both entries and the later reload
  // shows whether accepted ones were removed there too.
  gm_->saveActivityMemoryRoundData(true);
  refusedCalls_[FinishMemory] = c.refusedCalls;
  gm_->canvas()->show<BoardActivityMemoryRound>();
  settle();
  const auto bodies = sent(FinishMemory);
  ASSERT_EQ(static_cast<int>(bodies.size()), c.sentCount);
  EXPECT_EQ(bodies[0]["roundId"], 20001);
  EXPECT_EQ(bodies[0]["score"], 30);
  auto keys = [&] {
    std::vector<int> out;
    for (const auto& [k, v] : gm_->playerData->localActivityMemoryRoundDatas) out.push_back(k);
    return out;
  };
  EXPECT_EQ(keys(), c.left);
  // The device holds the same.
  gm_->playerData->localActivityMemoryRoundDatas.clear();
  // The map in memory was emptied just before, so any key found now comes from the saved copy.
  gm_->loadActivityMemoryRoundData();
  EXPECT_EQ(keys(), c.left);
  EXPECT_EQ(sent(LoadMemory).size(), 1u) << "the state is asked for whatever the uploads did";
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingMemoryTest,
                         ::testing::Values(PendingCase{"BothAccepted", {}, 2, {}},
                                           PendingCase{"TheFirstRefused", {0}, 1, {20001, 20002}},
                                           PendingCase{"TheSecondRefused", {1}, 2, {20002}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClaimTest : public ActivityTest {
 protected:
  // Opens the map with round 20001 passed but uncollected, which makes the first node claim by
  // itself. The scripted claim reply grants 50 coins and marks the round collected. A test that
  // wants the claim refused must set refused_ before calling this.
  BoardActivityMemoryRoundItem* claimingNode() {
    replies_[LoadMemory] = {{"activityMemoryDatas", {{"round", 20001}, {"score", 30}, {"states", {1}}}}};
    replies_[ClaimMemory] = {{"outputGroupItems", {{{"itemId", 0}, {"classType", 1}, {"itemNumber", 50}}}},
                             {"activityMemoryDatas", {{"round", 20001}, {"score", 30}, {"states", {2}}}},
                             {"money", 550}};
    map_ = gm_->canvas()->show<BoardActivityMemoryRound>();
    // Stops once the load reply is in instead of settling, so the caller can still catch the claim
    // under way.
    until([&] { return !sent(LoadMemory).empty() && !client_->busy(); });
    frame();
    return map_->roundItems[0].get();
  }
  BoardActivityMemoryRound* map_ = nullptr;
};

TEST_F(ClaimTest, ThePassedRoundClaimsAtOnceAndPlaysItsFramesBeforeTheFlights) {
  gm_->playerData->money = 500;
  BoardActivityMemoryRoundItem* node = claimingNode();
  ASSERT_EQ(sent(ClaimMemory).size(), 1u);
  EXPECT_EQ(sent(ClaimMemory)[0]["roundId"], 20001);
  EXPECT_TRUE(node->isPlayAnim);
  // isPlayAnim is already up while the claim is being asked for; isStart rises only when the
  // frames begin.
  until([&] { return node->isStart; });
  // A frame is due once 0.05 s of fixed steps have gathered; the timer restarts in the step that
  // finds it due and grows in that same step, so the first frame stays four steps of 0.02 s and
  // the others three: the sixth shows 16 steps after the first, and the claim ends 2 steps later.
  std::vector<std::shared_ptr<engine::Sprite>> shown;
  std::vector<float> at;
  // The bound of 100 steps ends the loop if the animation never finishes, and the assertion after
  // it then fails.
  for (int i = 0; node->isStart && i < 100; ++i) {
    frame();
    auto s = node->CapImg_->sprite();
    // Only a change of sprite is recorded, with the time it was first seen, so shown holds the
    // frames in playing order.
    if (shown.empty() || shown.back() != s) {
      shown.push_back(s);
      at.push_back(engine_->fixedTime());
    }
    if (node->isStart) {
      EXPECT_FALSE(node->passedImg_->object().activeSelf());
    }
  }
  ASSERT_FALSE(node->isStart);
  const float end = engine_->fixedTime();
  ASSERT_EQ(at.size(), 6u);
  // Four steps for the first frame and three for each of the next four make 4 + 4 * 3 = 16 steps,
  // or 0.32 s.
  EXPECT_NEAR(at[5] - at[0], 16 * 0.02f, 0.005f);
  EXPECT_NEAR(end - at[5], 2 * 0.02f, 0.005f);
  ASSERT_EQ(shown.size(), 6u);
  // The sprites play backwards, from index 10 down to index 5.
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], node->sprites[10 - i]) << i;
  EXPECT_TRUE(node->passedImg_->object().activeSelf());
  EXPECT_FALSE(node->CapImg_->object().activeSelf());
  EXPECT_FALSE(node->isPlayAnim);
  EXPECT_EQ(static_cast<int>(node->state_), static_cast<int>(State::Collected));
  EXPECT_EQ(gm_->playerData->serverActivityMemoryDatas->states, std::vector<int>({2}));
  // The reply's money is the new total, 500 plus the 50 granted, and replaces the old amount.
  EXPECT_EQ(gm_->playerData->money, 550);
  EXPECT_GT(map_->object().getComponentsInChildren<FlyMoney>(true).size(), 0u) << "the coins fly to the board";
}

TEST_F(ClaimTest, ARefusedClaimChangesNothingAndTheNextFillClaimsAgain) {
  refused_ = {ClaimMemory};
  BoardActivityMemoryRoundItem* node = claimingNode();
  settle();
  // An accepted claim would have started its frames within this second, so isStart still being
  // false shows that the refusal played nothing.
  advance(1.f);
  EXPECT_FALSE(node->isStart);
  EXPECT_TRUE(node->CapImg_->object().activeSelf());
  EXPECT_FALSE(node->passedImg_->object().activeSelf());
  EXPECT_FALSE(node->isExeCheck);
  refused_.clear();
  // The node kept its unclaimed state and its guard is down, so filling the map again is enough to
  // send the second claim.
  map_->refreshData();
  until([&] { return node->isStart; });
  EXPECT_EQ(sent(ClaimMemory).size(), 2u);
}

TEST_F(ActivityTest, OnlyTheNewNodeOpensItsStartBoardAndOnlyItsOwnClaimBlocksIt) {
  // With states {2}, node 1 is Collected, node 2 is New and node 3 is still locked, which gives
  // the test one node of each kind.
  replies_[LoadMemory] = {{"activityMemoryDatas", {{"round", 20001}, {"score", 30}, {"states", {2}}}}};
  auto* map = gm_->canvas()->show<BoardActivityMemoryRound>();
  settle();
  BoardActivityMemoryRoundItem* collected = map->roundItems[0].get();
  BoardActivityMemoryRoundItem* fresh = map->roundItems[1].get();
  BoardActivityMemoryRoundItem* locked = map->roundItems[2].get();
  for (auto* n : {collected, locked}) {
    n->enterGameClick();
    frame();
  }
  EXPECT_EQ(boards<BoardActivityMemoryRoundStart>(), 0);
  // The flag is set by hand to stand for a running claim; first on the clicked node, then only on
  // a neighbour.
  fresh->isPlayAnim = true;
  fresh->enterGameClick();
  frame();
  EXPECT_EQ(boards<BoardActivityMemoryRoundStart>(), 0) << "its own claim blocks it";
  fresh->isPlayAnim = false;
  locked->isPlayAnim = true;
  fresh->enterGameClick();
  frame();
  ASSERT_EQ(boards<BoardActivityMemoryRoundStart>(), 1) << "another node's claim does not";
  // The second node carries the second round, 20002.
  EXPECT_EQ(board<BoardActivityMemoryRoundStart>()->classicRound_->id(), 20002);
}

TEST_F(ActivityTest, TheMemoryStartBoardTitlesTheRoundByItsNumberAndStartsIt) {
  // The title shows the round's place in the memory chapter, not its id: 20007 gives 7.
  EXPECT_EQ(BoardActivityMemoryRoundItem::titleOf(20007), "第7关");
  auto* start = gm_->canvas()->show<BoardActivityMemoryRoundStart>();
  start->loadData(memoryRow(20007));
  EXPECT_EQ(start->roundTxt_->text(), "第7关");
  EXPECT_EQ(start->roundInfoTxt_->text(), "翻开并消除20个棋子");
  refused_ = {StartMemory};
  start->newGameClick();
  settle();
  EXPECT_FALSE(start->isExe);
  // The round is handed over only when the server accepts the start; after the refusal gameRound
  // is still 0 and the same board can try again.
  EXPECT_EQ(gm_->gameRound, 0);
  refused_.clear();
  replies_[StartMemory] = {{"activityMemoryTimes", 9}};
  start->newGameClick();
  // Counts two requests because the refused start was recorded as well.
  until([&] { return sent(StartMemory).size() == 2 && !client_->busy(); });
  frame();
  EXPECT_EQ(gm_->gameRound, 20007);
  EXPECT_EQ(gm_->playerData->activityMemoryTimes, 9);
}

}  // namespace
}  // namespace activitytest
