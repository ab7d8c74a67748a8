// The automatic claim of a round's reward against the local server: the six
// claim frames in order, the record read as Collected only after the copy,
// the reward merged and flown from the node, two claims on one panel, a
// refused claim, a round already collected and a round named with another
// chapter.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "app/net/RoundRoutes.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Image.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

class ClaimTest : public DevServerRounds {
 protected:
  // Logs in once to make the account, seeds it, and logs in again so the client reads the seed.
  void loginWith(const std::function<void(nlohmann::json&)>& change, const char* lobby = "2") {
    ASSERT_TRUE(login());
    seed(change);
    restart();
    gm_->saveLocalData("DefaultCommunity", lobby);
    ASSERT_TRUE(login());
  }
  RoundState clientState(int round) const { return gm_->playerData->serverRoundDatas.at(round)->state; }
  static std::string frameOf(RoundInfo* n) {
    auto* img = n->CapImg_.get();
    return img && img->object().activeSelf() && img->sprite() ? img->sprite()->name : std::string("hidden");
  }
};

TEST_F(ClaimTest, TwoWaitingRewardsOnOnePanelAreEachClaimedAndPaid) {
  loginWith([](nlohmann::json& a) {
    a["round"] = 22;
    for (int r = 1; r <= 20; ++r) passed(a, r, 2);
    passed(a, 21, 1);
    passed(a, 22, 1, 2);
  });
  ASSERT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  const int money = gm_->playerData->money;
  RoundInfo* first = node(21);
  RoundInfo* second = node(22);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->isPlayAnim && second->isPlayAnim);
  // Frames while the first claim plays; the record stays as it was until the copy at the end.
  std::vector<std::string> shown;
  int steps = 0;
  ASSERT_TRUE(until([&] { return first->isStart; }));
  while (first->isStart && steps < 100) {
    frame();
    ++steps;
    if (first->isStart) {
      EXPECT_EQ(clientState(21), RoundState::PassedNotCollect) << "not before the copy";
      if (shown.empty() || shown.back() != frameOf(first)) shown.push_back(frameOf(first));
    }
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"capFrame10", "capFrame9", "capFrame8", "capFrame7", "capFrame6", "capFrame5"}));
  EXPECT_GE(steps, 17);
  EXPECT_LE(steps, 20) << "about 0.05 s a frame in fixed steps";
  EXPECT_EQ(clientState(21), RoundState::Collected);
  EXPECT_FALSE(first->isPlayAnim);
  EXPECT_TRUE(first->passedImg_->object().activeSelf());
  EXPECT_FALSE(first->CapImg_->object().activeSelf());
  EXPECT_NE(gm_->canvas()->object().getComponentInChildren<FlyMoney>(true), nullptr) << "coins fly from the node";
  ASSERT_TRUE(until([&] { return !second->isPlayAnim; }));
  EXPECT_EQ(clientState(22), RoundState::Collected);
  EXPECT_EQ(gm_->playerData->money, money + 200) << "each round paid its reward once";
  EXPECT_EQ(account()["advRoundDatas"]["21"]["state"], 2);
  EXPECT_EQ(account()["money"], money + 200);

  // The same round claimed again (a second node of it): success without reward.
  gm_->playerData->serverRoundDatas.at(21)->state = RoundState::PassedNotCollect;
  first->isPlayAnim = true;
  first->startAnimation();
  ASSERT_TRUE(until([&] { return !first->isStart && !first->isExeCheck && first->updateAdventureRoundStateWrapper; }));
  ASSERT_TRUE(until([&] { return !first->isPlayAnim; }));
  EXPECT_TRUE(first->updateAdventureRoundStateWrapper->outputGroupItems.empty());
  EXPECT_EQ(gm_->playerData->money, money + 200);
  EXPECT_EQ(clientState(21), RoundState::Collected);
}

TEST_F(ClaimTest, ARefusedClaimLeavesTheNodeWaiting) {
  loginWith(
      [](nlohmann::json& a) {
        a["round"] = 21;
        for (int r = 1; r <= 20; ++r) passed(a, r, 2);
        passed(a, 21, 1);
      },
      "5");
  // The server forgets the pass after the client has read it: the map's claim is refused.
  ASSERT_EQ(gm_->CurrentSceneLevel(), NSSceneType::SingleCommunity);
  seed([](nlohmann::json& a) { passed(a, 21, 0, 0); });
  openLobby();
  RoundInfo* n = node(21);
  ASSERT_NE(n, nullptr);
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  EXPECT_EQ(errorBoard()->code(), 2103);
  errorBoard()->Click();
  ASSERT_TRUE(until([&] { return !n->isExeCheck; }));
  EXPECT_TRUE(n->isPlayAnim) << "taps stay ignored until the map is built again";
  EXPECT_FALSE(n->isStart);
  EXPECT_EQ(clientState(21), RoundState::PassedNotCollect);
  n->enterGameClick();
  frame();
  EXPECT_EQ(startBoards(), 0);
}

TEST_F(ClaimTest, TheServerRefusesARoundOfAnotherChapter) {
  ASSERT_TRUE(login());
  seed([](nlohmann::json& a) { passed(a, 21, 1); });
  struct Case {
    int round, chapter, code;
  };
  for (Case c : {Case{21, 2, 2104}, Case{21, 9999, 2104}, Case{25, 3, 2103}}) {
    auto request = std::make_shared<UpdateAdventureRoundStateWrapper>();
    request->roundId = c.round;
    request->bigRoundId = c.chapter;
    bool done = false;
    gm_->startTask([](std::shared_ptr<UpdateAdventureRoundStateWrapper> r, bool& d) -> engine::Task {
      co_await r->sync();
      d = true;
    }(request, done));
    ASSERT_TRUE(until([&] { return errorBoard() != nullptr || done; }));
    if (errorBoard()) errorBoard()->Click();
    ASSERT_TRUE(until([&] { return done; }));
    EXPECT_EQ(request->errorCode, c.code) << c.round << " " << c.chapter;
    frame();
  }
  EXPECT_EQ(account()["advRoundDatas"]["21"]["state"], 1) << "nothing changed";
}

}  // namespace
}  // namespace roundstest
