// The star milestone board and the buy-plays boards against a scripted
// server: the milestone shown for stars and states (bar, text, effect,
// collect sent or not), the replay list, the milestone id check, and the
// buy boards' prices, guard and shortage.
#include <gtest/gtest.h>

#include "app/records/ItemGroup.h"
#include "app/records/RoundChapters.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "rounds/activity/BoardBuyActivityTimes.h"
#include "rounds/star/BoardStar.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

// The tests put a PlayerData into the game manager, show a board, tap it and then look at its
// widgets, the player record and the requests sent. The star half covers the choice of milestone,
// its reward, the collect round trip and the list of rounds worth replaying. The buying half
// covers the price, the guard against a second tap, and the outcomes of success, refusal and
// shortage. Player data and table changes must be in place before the board is shown, because the
// board takes its values from them as it opens.
constexpr const char* CollectRoute = "game.roundHandler.updateRoundStarDatas";
constexpr const char* BuyRoute = "game.activityHandler.buyActivityArcadeTimes";

class BoardsTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    // refuse_ and reply_ are read when a request arrives, so a test can change the answer after
    // the board is already open.
    scriptServer([this](const std::string&, const json&) {
      if (refuse_) return apptest::Outcome::fail(serverCode(403));
      return apptest::Outcome{sealed(reply_)};
    });
  }
  // Replaces the game's player and returns the same object, so a test can see what a reply wrote
  // into it.
  std::shared_ptr<PlayerData> withStars(int stars, const std::map<int, RoundStarState>& states) {
    auto p = std::make_shared<PlayerData>();
    p->stars = stars;
    p->roundStarDatas = states;
    gm_->playerData = p;
    return p;
  }
  // Ends the wait when the client is idle or when a refusal has put up its error board. That board
  // must be clicked away before the request can finish, and the extra frames let the board under
  // test react.
  void settle() {
    until([&] { return !client_->busy() || errorBoard() != nullptr; });
    if (BoardServerError* e = errorBoard()) e->Click();
    frame();
    frame();
  }
  static bool shown(const engine::Handle<engine::SceneObject>& o) { return o && o->activeSelf(); }
  bool refuse_ = false;
};

// Marks milestones 1 to upTo as collected, so the board should move on to upTo + 1. collected(4),
// for example, leads to milestone 5.
std::map<int, RoundStarState> collected(int upTo) {
  std::map<int, RoundStarState> out;
  for (int i = 1; i <= upTo; ++i) out[i] = RoundStarState::Collected;
  return out;
}

// One player state with all that the board should show for it, and whether a tap on collect may
// reach the server.
struct StarCase {
  const char* name;
  int stars;
  std::map<int, RoundStarState> states;
  std::string group7;  // contexts of the diamond group, empty: as the table has it
  int milestone;       // 0: none shown
  float bar;
  std::string text;
  bool itemFx, diamondFx;
  bool collectSent;
};

class StarBoardTest : public BoardsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarBoardTest, MilestoneBarRewardAndCollect) {
  const StarCase& c = GetParam();
  withStars(c.stars, c.states);
  // Overwrites the contexts of item group 7 before the board is shown, so that the board works out
  // its reward from the changed text.
  if (!c.group7.empty()) NSEntityFactory::create<ItemGroup>(7)->contexts = c.group7;
  auto* b = dynamic_cast<BoardStar*>(gm_->canvas()->show("BoardStar"));
  ASSERT_NE(b, nullptr);
  frame();
  if (c.milestone == 0) {
    EXPECT_EQ(b->currentRoundStar, nullptr);
  } else {
    ASSERT_NE(b->currentRoundStar, nullptr);
    EXPECT_EQ(b->currentRoundStar->id(), c.milestone);
  }
  EXPECT_FLOAT_EQ(b->progress_->fillAmount(), c.bar);
  EXPECT_EQ(b->progressTxt_->text(), c.text);
  EXPECT_EQ(shown(b->itemFX_), c.itemFx);
  EXPECT_EQ(shown(b->diamondFX_), c.diamondFx);
  reply_ = {{"roundStarStates", json::array()}};
  // The tap is made in all cases. Whether it is allowed is up to the board, and the count of
  // requests shows its decision.
  b->collectClick();
  settle();
  EXPECT_EQ(requestsTo(CollectRoute), c.collectSent ? 1 : 0);
}

// The bar is the stars divided by the goal, capped at 1: 45 of 60 gives 0.75, while 75 of 60 gives
// a full bar and the text keeps the real 75/60. With all five collected there is no milestone, so
// the bar is 0 and the text 0/0. At 30 of 30 the reward is an item, so the item effect runs
// instead of the diamond one. An entry that is not yet Collected keeps milestone 2 current.
const std::vector<StarCase> starCases = {
    {"Stars45Of60", 45, collected(4), "", 5, 0.75f, "45/60", false, false, false},
    {"Stars75Of60WithoutEntry", 75, collected(4), "", 5, 1.f, "75/60", false, true, true},
    {"EveryMilestoneCollected", 100, collected(5), "", 0, 0.f, "0/0", false, false, false},
    {"CapReward", 30, collected(2), "", 3, 1.f, "30/30", true, false, true},
    {"PassedNotCollectHasAnEntry",
     15,
     {{1, RoundStarState::Collected}, {2, RoundStarState::PassedNotCollect}},
     "",
     2,
     0.75f,
     "15/20",
     false,
     false,
     false},
    {"EmptyFirstSlotIsSkipped", 15, collected(1), "x;5,0,30;", 2, 0.75f, "15/20", false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StarBoardTest, ::testing::ValuesIn(starCases),
                         [](const ::testing::TestParamInfo<StarCase>& i) { return std::string(i.param.name); });

TEST_F(BoardsTest, RewardPicturesAndCounts) {
  // With 25 stars and two milestones collected, the third is current. Its reward is an item, so
  // the item frame is shown and the diamond picture is hidden.
  withStars(25, collected(2));
  auto* b = dynamic_cast<BoardStar*>(gm_->canvas()->show("BoardStar"));
  frame();
  ASSERT_NE(b, nullptr);
  // The cap consumable: its picture at 0.63 in the item frame.
  EXPECT_TRUE(shown(b->itemBg_));
  EXPECT_FALSE(shown(b->diamond_));
  EXPECT_FLOAT_EQ(b->item_->transform().localScale().x, BoardStar::CapScale);
  EXPECT_EQ(b->itemNumberTxt_->text(), "X1");
  // Diamonds: the count is written even before they can be collected; a malformed first entry is skipped.
  withStars(15, collected(1));
  // The part before the first semicolon is no valid entry and is passed over. The next one,
  // 5,0,30, supplies the count X30.
  NSEntityFactory::create<ItemGroup>(7)->contexts = "x;5,0,30;";
  auto* d = dynamic_cast<BoardStar*>(gm_->canvas()->show("BoardStar"));
  frame();
  EXPECT_TRUE(shown(d->diamond_));
  EXPECT_FALSE(shown(d->itemBg_));
  EXPECT_EQ(d->diamondNumberTxt_->text(), "X30");
}

TEST_F(BoardsTest, CollectCopiesTheReplyAndShowsTheNextMilestone) {
  auto p = withStars(12, {});
  auto* b = dynamic_cast<BoardStar*>(gm_->canvas()->show("BoardStar"));
  frame();
  ASSERT_NE(b, nullptr);
  // The reply holds the new state for the milestone, a diamond total and the item gained, and each
  // of these must land in the player record.
  reply_ = {{"roundStarStates", {2}},
            {"diamond", 40},
            {"items", {{{"itemId", 3}, {"classType", 22}, {"itemNumber", 1}}}},
            {"outputGroupItems", {{{"itemId", 3}, {"classType", 22}, {"itemNumber", 1}}}}};
  b->collectClick();
  // The flag is set within the tap itself, before any frame, and this is what stops the second tap
  // below.
  EXPECT_TRUE(b->useItemDoing);
  b->collectClick();  // a second tap while the first runs sends nothing
  settle();
  EXPECT_EQ(requestsTo(CollectRoute), 1);
  EXPECT_EQ(requests_.back().second, (json{{"roundStarId", 1}, {"state", 2}}));
  EXPECT_FALSE(b->useItemDoing);
  EXPECT_EQ(p->roundStarDatas.at(1), RoundStarState::Collected);
  EXPECT_EQ(p->serverItems.at(PlayerData::itemKey(3))->itemNumber, 1);
  EXPECT_EQ(p->diamond, 40);
  // After the collect the board moves on to milestone 2. The player's 12 stars are short of its
  // 20, so the reward effect must be off again.
  EXPECT_FALSE(shown(b->itemFX_));
  EXPECT_EQ(b->currentRoundStar->id(), 2);
  EXPECT_EQ(b->progressTxt_->text(), "12/20");
}

TEST_F(BoardsTest, TheReplayListHoldsRoundsOfTwoStarsOrFewerInTheOrderPlayed) {
  auto p = withStars(5, {});
  // Round 5 has three stars and nothing left to gain, so it drops out. The others keep the order
  // in which they were recorded, not the order of their numbers.
  record(*p, 5, RoundState::Collected, 3);
  record(*p, 9, RoundState::Collected, 2);
  record(*p, 2, RoundState::Collected, 0);
  record(*p, 99999, RoundState::Collected, 1);  // no chapter holds it: left out and logged
  record(*p, 3, RoundState::Collected, 1);
  // The list itself still holds 99999. It is dropped only when the nodes are built, which is why
  // three nodes stand against four rounds here.
  EXPECT_EQ(BoardStar::replayRounds(), (std::vector<int>{9, 2, 99999, 3}));
  auto* b = dynamic_cast<BoardStar*>(gm_->canvas()->show("BoardStar"));
  ASSERT_NE(b, nullptr);
  auto nodes = [&] { return b->context_->transform().childCount(); };
  std::vector<int> counts;
  // Nodes are built over several frames, at most one per frame, so five frames are enough for the
  // four listed rounds.
  for (int i = 0; i < 5; ++i) {
    frame();
    counts.push_back(nodes());
  }
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1) << i;
  ASSERT_EQ(nodes(), 3);
  // The flag must be down once the last node is built.
  EXPECT_FALSE(b->isExe);
  std::vector<int> rounds;
  for (int i = 0; i < nodes(); ++i)
    rounds.push_back(b->context_->transform().child(i)->object().getComponent<RoundInfo>()->round);
  EXPECT_EQ(rounds, (std::vector<int>{9, 2, 3}));
  EXPECT_TRUE(log_.contains("round 99999 has no chapter or row", engine::LogLevel::Warning));
  // Closing the board keeps the lobby's reopening of it.
  gm_->lastShowBoard = "BoardStar";
  b->closeClick();
  EXPECT_EQ(gm_->lastShowBoard, "BoardStar");
}

TEST_F(BoardsTest, MilestoneIdsMustBeOneToNInTableOrder) {
  EXPECT_TRUE(BoardStar::checkMilestoneIds(NSEntityFactory::createBySource<RoundStar>()));
  EXPECT_FALSE(log_.contains("RoundStar table", engine::LogLevel::Error));
  // The text has two head lines and then the rows with ids 2 and 1. Both ids are valid, so only
  // their order can make the check fail.
  const auto shuffled = NSEntityFactory::createBySource<RoundStar>(
      "Test/RoundStarShuffled", "id\tstarBegin\tstarEnd\titemGroupId\nid\ta\tb\tc\n2\t0\t10\t5\n1\t10\t20\t7\n");
  ASSERT_EQ(shuffled.size(), 2u);
  EXPECT_FALSE(BoardStar::checkMilestoneIds(shuffled));
  EXPECT_TRUE(log_.contains("RoundStar table", engine::LogLevel::Error));
}

// ------------------------------------------------------------ buy plays

TEST(BuyPlaysPriceTest, TenAndTenMorePerPlayBoughtUpToFour) {
  // The price is 10 plus 10 for each play bought, with the count capped at 4: 3 bought cost 40,
  // while 4 and 9 both cost 50. A counter still at the unset default counts as none bought and
  // gives 10.
  const std::vector<std::pair<int, int>> cases = {{0, 10}, {3, 40}, {4, 50}, {9, 50}, {NSObj::default_value, 10}};
  for (auto [bought, price] : cases) EXPECT_EQ(BoardBuyActivityTimes::priceFor(10, bought), price) << bought;
}

TEST(BuyPlaysPriceTest, TheThreeMembers) {
  const std::vector<std::vector<std::string>> cases = {
      {"BoardBuyActivityArcadeTimes", "activityArcadeBuyTimes", "game.activityHandler.buyActivityArcadeTimes"},
      {"BoardBuyActivityChallengeTimes", "activityChallengeRoundBuyTimes",
       "game.activityHandler.buyActivityChallengeRoundTimes"},
      {"BoardBuyActivityMemoryTimes", "activityMemoryBuyTimes", "game.activityHandler.buyActivityMemoryTimes"},
  };
  // An extra member without a case would pass the lookups by name, so the size is compared as
  // well.
  ASSERT_EQ(buyPlaysMembers().size(), cases.size());
  for (const auto& c : cases) {
    const BuyPlaysMember* m = buyPlaysMember(c[0]);
    ASSERT_NE(m, nullptr) << c[0];
    EXPECT_EQ(m->counter, c[1]);
    EXPECT_EQ(m->route, c[2]);
    EXPECT_EQ(m->makeRequest()->route, c[2]);
  }
}

class BuyBoardTest : public BoardsTest {
 protected:
  // Opens the arcade member with the given diamonds and plays bought, then runs one frame so that
  // the board has worked out its price.
  BoardBuyActivityTimes* open(int diamonds, int bought) {
    auto p = std::make_shared<PlayerData>();
    p->diamond = diamonds;
    p->activityArcadeBuyTimes = bought;
    gm_->playerData = p;
    auto* b = dynamic_cast<BoardBuyActivityTimes*>(gm_->canvas()->show("BoardBuyActivityArcadeTimes"));
    frame();
    return b;
  }
};

TEST_F(BuyBoardTest, DiamondsEqualToThePriceBuyAndTheBoardCloses) {
  // Three plays bought make the price 10 + 30 = 40, exactly what the player owns, so the limit
  // itself must be accepted.
  BoardBuyActivityTimes* b = open(40, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->priceTxt_->text(), "40");
  reply_ = {{"diamond", 0}, {"activityArcadeTimes", 6}, {"activityArcadeBuyTimes", 4}};
  b->buyItemClick();
  EXPECT_TRUE(b->isBuyOK);
  // isBuyOK is already set by the first tap, so this one must send nothing.
  b->buyItemClick();
  settle();
  EXPECT_EQ(requestsTo(BuyRoute), 1);
  EXPECT_EQ(requests_.back().second, json::object());
  EXPECT_EQ(gm_->playerData->activityArcadeTimes, 6);
  EXPECT_EQ(gm_->playerData->diamond, 0);
  EXPECT_EQ(board<BoardBuyActivityTimes>(), nullptr);
}

TEST_F(BuyBoardTest, ARefusalKeepsTheBoardUsable) {
  BoardBuyActivityTimes* b = open(100, 0);
  refuse_ = true;
  b->buyItemClick();
  settle();
  // The guard has to come down after a refusal, or no later tap could buy. The same board stays
  // open and no diamonds are taken.
  EXPECT_FALSE(b->isBuyOK);
  EXPECT_EQ(board<BoardBuyActivityTimes>(), b);
  EXPECT_EQ(gm_->playerData->diamond, 100);
}

TEST_F(BuyBoardTest, TooFewDiamondsShowTheToastAndSendNothing) {
  // Two plays bought make the price 30, one more than the player has. currentDiamond holds that
  // price, not the player's balance.
  BoardBuyActivityTimes* b = open(29, 2);
  EXPECT_EQ(b->currentDiamond, 30);
  b->buyItemClick();
  frame();
  EXPECT_FALSE(b->isBuyOK);
  EXPECT_EQ(requestsTo(BuyRoute), 0);
  auto* toast = board<BoardCommonFloatMessage>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->message_->text(), "钻石不足!");
  EXPECT_EQ(board<BoardBuyActivityTimes>(), b);
}

TEST_F(BuyBoardTest, ThePriceIsNotRecomputedWhileOpen) {
  BoardBuyActivityTimes* b = open(100, 1);
  EXPECT_EQ(b->currentDiamond, 20);
  // Three plays bought would cost 40, but the open board keeps the 20 it worked out when it was
  // shown.
  gm_->playerData->activityArcadeBuyTimes = 3;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(b->currentDiamond, 20);
  EXPECT_EQ(b->priceTxt_->text(), "20");
}

}  // namespace
}  // namespace roundstest
