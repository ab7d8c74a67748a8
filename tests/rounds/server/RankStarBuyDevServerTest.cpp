// The rank lists, the star milestone collect and the bought plays against the
// local server, with its sample players beside the logged-in account: the
// lists rank every account, the collect pays the milestone and shows the
// next, a refused collect leaves collect usable, and a play is charged at the
// price the board shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/counters/RewardFlights.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/RankRoutes.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "rounds/activity/BoardBuyActivityTimes.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/star/BoardStar.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

class RankStarBuyDevServerTest : public DevServerRounds {
 protected:
  void seedServer() override {
    const std::string command = nettest::DevServerProcess::node() + " " + nettest::DevServerProcess::sourceDir() +
                                "/tools/devserver/samplePlayers.js --data " + (root_ / "data").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The lobby's own requests have gone too, so a test's change of the player data stays.
  void loginWith(const std::function<void(nlohmann::json&)>& change) {
    ASSERT_TRUE(login());
    seed(change);
    restart();
    ASSERT_TRUE(login());
    ASSERT_TRUE(idle());
  }
  // Opens a board by its type name and runs frames until its requests, and any the lobby queued
  // before them, have been answered.
  template <class T>
  T* open(const std::string& type, const std::function<void(T&)>& fill = {}) {
    auto* b = dynamic_cast<T*>(gm_->canvas()->show(type));
    if (b && fill) fill(*b);
    frame();
    until([&] { return (!client_->busy() && client_->queuedCount() == 0) || errorBoard() != nullptr; });
    frame();
    frame();
    return b;
  }
  static std::vector<std::string> names(BoardRankList& b) {
    std::vector<std::string> out;
    for (int i = 0; i < b.rowCount(); ++i) out.push_back(b.row(i)->playerNameTxt_->text());
    return out;
  }
};

TEST_F(RankStarBuyDevServerTest, TheRoundAndStarListsRankEveryAccount) {
  loginWith([](nlohmann::json& a) {
    a["name"] = "我";
    a["round"] = 1;
    a["stars"] = 50;
    a["advRoundDatas"]["1"] = {{"round", 1}, {"star", 3}, {"score", 2200}, {"state", 2}};
  });
  auto* rounds = open<BoardRankList>("BoardRoundRank", [](BoardRankList& b) { b.LoadData(1); });
  ASSERT_NE(rounds, nullptr);
  EXPECT_EQ(names(*rounds), (std::vector<std::string>{"海星", "我", "小鱼", "珊瑚"}));
  EXPECT_EQ(rounds->row(0)->scoreTxt_->text(), "2637");
  EXPECT_EQ(rounds->myRankItem_->indexTxt_->text(), "2");
  auto* stars = open<BoardRankList>("BoardRoundStarRank");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(names(*stars), (std::vector<std::string>{"海星", "我", "小鱼", "珊瑚"}));
  EXPECT_EQ(stars->myRankItem_->starsTxt_->text(), "50");
  EXPECT_TRUE(stars->ownRowFound());
}

TEST_F(RankStarBuyDevServerTest, TheActivityListsRankTheirBestResults) {
  ASSERT_TRUE(login());
  auto* challenge = open<BoardRankList>("BoardActivityChallengeRoundRank",
                                        [](BoardRankList& b) { b.loadData(SingleRoundType::Classic); });
  ASSERT_NE(challenge, nullptr);
  EXPECT_EQ(names(*challenge), (std::vector<std::string>{"海星", "小鱼"}));
  EXPECT_EQ(challenge->row(0)->roundTxt_->text(), "3");
  EXPECT_EQ(challenge->noRankDataText_->text(), "玩家未上榜");
  auto* memory = open<BoardRankList>("BoardActivityMemoryRoundRank");
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(names(*memory), (std::vector<std::string>{"海星", "小鱼", "珊瑚"}));
  EXPECT_EQ(memory->row(0)->roundTxt_->text(), "6");
  auto* arcade = open<BoardRankList>("BoardActivityArcadeRoundRank");
  ASSERT_NE(arcade, nullptr);
  EXPECT_EQ(arcade->row(0)->scoreTxt_->text(), "5200");
  // A kind outside 1..3 is refused.
  auto bad = std::make_shared<GetActivityChallengeRoundPlayersWrapper>();
  bad->roundType = 4;
  ASSERT_TRUE(bad->async());
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  errorBoard()->Click();
  ASSERT_TRUE(until([&] { return !bad->busy(); }));
  EXPECT_EQ(bad->errorCode, 400);
}

TEST_F(RankStarBuyDevServerTest, CollectPaysTheMilestoneAndShowsTheNext) {
  loginWith([](nlohmann::json& a) { a["stars"] = 15; });
  auto* star = open<BoardStar>("BoardStar");
  ASSERT_NE(star, nullptr);
  ASSERT_TRUE(star->currentRoundStar);
  EXPECT_EQ(star->currentRoundStar->id(), 1);
  ASSERT_TRUE(star->canCollect());
  star->collectClick();
  EXPECT_NE(board<BoardMaskUseItem>(), nullptr);
  ASSERT_TRUE(until([&] { return !star->useItemDoing; }));
  EXPECT_EQ(board<BoardMaskUseItem>(), nullptr);
  EXPECT_EQ(gm_->playerData->roundStarDatas.at(1), RoundStarState::Collected);
  EXPECT_EQ(gm_->playerData->serverItems.at(PlayerData::itemKey(3))->itemNumber, 1);
  EXPECT_NE(board<FlyConsumeItem>(), nullptr);
  EXPECT_EQ(star->currentRoundStar->id(), 2);
  EXPECT_EQ(star->progressTxt_->text(), "15/20");
  EXPECT_FALSE(star->canCollect());
  // The milestone states come back with the next login, one per collected milestone.
  EXPECT_EQ(account()["roundStarStates"], nlohmann::json::array({2}));
  restart();
  ASSERT_TRUE(login());
  EXPECT_EQ(gm_->playerData->roundStarDatas, (std::map<int, RoundStarState>{{1, RoundStarState::Collected}}));
}

TEST_F(RankStarBuyDevServerTest, ARefusedCollectLeavesCollectUsable) {
  loginWith([](nlohmann::json& a) { a["stars"] = 5; });
  gm_->playerData->stars = 12;  // the client believes in stars the server has not counted
  auto* star = open<BoardStar>("BoardStar");
  ASSERT_NE(star, nullptr);
  ASSERT_TRUE(star->canCollect());
  star->collectClick();
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  errorBoard()->Click();
  ASSERT_TRUE(until([&] { return !star->useItemDoing; }));
  EXPECT_EQ(board<BoardMaskUseItem>(), nullptr);
  EXPECT_EQ(gm_->playerData->roundStarDatas.count(1), 0u);
  EXPECT_TRUE(star->canCollect());
  EXPECT_EQ(account()["roundStarStates"], nlohmann::json::array());
}

TEST_F(RankStarBuyDevServerTest, APlayIsChargedAtTheShownPrice) {
  loginWith([](nlohmann::json& a) {
    a["diamond"] = 40;
    a["bought"]["arcade"] = 3;
  });
  EXPECT_EQ(gm_->playerData->activityArcadeTimes, 5);
  auto* buy = open<BoardBuyActivityTimes>("BoardBuyActivityArcadeTimes");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->priceTxt_->text(), "40");
  buy->buyItemClick();
  ASSERT_TRUE(until([&] { return board<BoardBuyActivityTimes>() == nullptr; }));
  EXPECT_EQ(gm_->playerData->diamond, 0);
  EXPECT_EQ(gm_->playerData->activityArcadeTimes, 6);
  EXPECT_EQ(gm_->playerData->activityArcadeBuyTimes, 4);
  // Too few diamonds: refused, nothing charged.
  auto again = std::make_shared<BuyActivityArcadeTimesWrapper>();
  ASSERT_TRUE(again->async());
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  errorBoard()->Click();
  ASSERT_TRUE(until([&] { return !again->busy(); }));
  EXPECT_EQ(again->errorCode, 403);
  EXPECT_EQ(account()["plays"]["arcade"], 6);
  EXPECT_EQ(account()["diamond"], 0);
}

}  // namespace
}  // namespace roundstest
