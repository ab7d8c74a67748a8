// The score board's upload and the server rank list against the local server:
// a run accepted, a refusal in the middle that keeps the refused and later
// runs for the next run of the kind, and two accounts' runs on one list with
// the own row blinking.
#include <gtest/gtest.h>

#include "app/records/LocalRecords.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActionManager.h"
#include "server/DevServerRounds.h"
#include "single/rank/BoardSingleRoundScore.h"
#include "single/rank/BoardSingleRoundScoreLocalRank.h"
#include "single/rank/BoardSingleRoundScoreRank.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

namespace roundstest {
namespace {

using nlohmann::json;

class SingleRankDevServerTest : public DevServerRounds {
 protected:
  // A run of `type` ends with the score board, which runs until its upload has ended; the
  // server-error boards of refusals are closed and counted.
  BoardSingleRoundScore* finishRun(SingleRoundType type, float score, int round, int* refusals = nullptr) {
    SingleGameManager* sgm = SingleGameManager::current();
    frame();
    sgm->saveData->roundType = type;
    sgm->saveData->score = score;
    sgm->saveData->round = round;
    auto* b = dynamic_cast<BoardSingleRoundScore*>(gm_->showBoard("BoardSingleRoundScore", true));
    if (!b) return nullptr;
    const bool ended = until([&] {
      if (BoardServerError* e = errorBoard()) {
        EXPECT_FALSE(b->okButton_->object().activeSelf());
        e->Click();
        if (refusals) ++*refusals;
      }
      return b->uploaded();
    });
    return ended && idle() ? b : nullptr;
  }
  std::vector<SendArcadeState> states(SingleRoundType type) {
    std::vector<SendArcadeState> v;
    for (const auto& e : gm_->playerData->singleRankDatas[type]) v.push_back(e->sendArcadeState);
    return v;
  }
  void keep(SingleRoundType type, float score, int round) {
    gm_->playerData->singleRankDatas[type].push_back(
        BoardSingleRoundScore::rankEntry(score, round, type, gm_->playerData->enterGameTime));
  }
  json best() { return account()["best"]; }
};

TEST_F(SingleRankDevServerTest, TheUploadStopsAtARefusalAndTheNextRunSendsTheRest) {
  ASSERT_TRUE(login());
  seed([](json& a) { a["singleRunTest"] = {{"refuseScores", {200}}}; });
  keep(SingleRoundType::Survival, 100.f, 4);
  keep(SingleRoundType::Survival, 200.f, 5);
  int refusals = 0;
  ASSERT_NE(finishRun(SingleRoundType::Survival, 300.f, 6, &refusals), nullptr);
  EXPECT_EQ(refusals, 1);
  using S = SendArcadeState;
  EXPECT_EQ(states(SingleRoundType::Survival), (std::vector<S>{S::OK, S::No, S::No}));
  EXPECT_EQ(best(), json({{"single-2-4", 100}}));
  // The refused run and the one after it go with the next run of the kind.
  ASSERT_NE(finishRun(SingleRoundType::Survival, 150.f, 2, &refusals), nullptr);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(states(SingleRoundType::Survival), std::vector<S>(4, S::OK));
  EXPECT_EQ(best(), json({{"single-2-4", 100}, {"single-2-5", 200}, {"single-2-6", 300}, {"single-2-2", 150}}));
  // Another kind's list is its own.
  ASSERT_NE(finishRun(SingleRoundType::Arcade, 70.f, 1), nullptr);
  EXPECT_EQ(states(SingleRoundType::Arcade), std::vector<S>{S::OK});
  EXPECT_EQ(best()["single-3-1"], 70);
}

TEST_F(SingleRankDevServerTest, TwoAccountsRunsMakeTheServerListWithTheOwnRowBlinking) {
  ASSERT_TRUE(login());
  seed([](json& a) {
    a["name"] = "先来";
    a["borderId"] = 3;
  });
  ASSERT_NE(finishRun(SingleRoundType::Classic, 5000.f, 7), nullptr);
  ASSERT_NE(finishRun(SingleRoundType::Classic, 4000.f, 12), nullptr);
  // Another player on this device: a visitor account of its own.
  gm_->saveLocalData("BindingUserData", "");
  restart();
  ASSERT_TRUE(login());
  seed([](json& a) { a["name"] = "后到"; });
  ASSERT_NE(finishRun(SingleRoundType::Classic, 4500.f, 9), nullptr);
  ASSERT_NE(finishRun(SingleRoundType::Survival, 9999.f, 3), nullptr);
  auto* local = gm_->canvas()->show<BoardSingleRoundScoreLocalRank>();
  ASSERT_NE(local, nullptr);
  local->LoadData(SingleRoundType::Classic);
  EXPECT_EQ(local->rowCount(), 1);
  local->globalButton_->press();
  ASSERT_TRUE(idle());
  frame();
  auto* list = board<BoardSingleRoundScoreRank>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->row(0)->playerNameTxt_->text(), "先来");
  EXPECT_EQ(list->row(0)->scoreTxt_->text(), "5000");
  EXPECT_EQ(list->row(0)->roundTxt_->text(), "7");
  EXPECT_EQ(list->row(1)->playerNameTxt_->text(), "后到");
  EXPECT_EQ(list->row(1)->roundTxt_->text(), "9");
  NSActionManager* actions = NSActionManager::sharedActionManager();
  EXPECT_EQ(actions->numberOfActions(&list->row(0)->indexTxt_->transform()), 0);
  EXPECT_GT(actions->numberOfActions(&list->row(1)->indexTxt_->transform()), 0);
  EXPECT_EQ(list->noRankDataText_->text(), "");
  // The other kinds' lists (which other tests of this server may have run into too).
  list->survivalButtonClick();
  ASSERT_TRUE(idle());
  frame();
  ASSERT_GE(list->rowCount(), 1);
  EXPECT_EQ(list->row(0)->playerNameTxt_->text(), "后到");
  EXPECT_EQ(list->row(0)->scoreTxt_->text(), "9999");
  EXPECT_TRUE(list->ownRowFound());
  list->arcadeButtonClick();
  ASSERT_TRUE(idle());
  frame();
  for (int i = 0; i < list->rowCount(); ++i) EXPECT_NE(list->row(i)->playerNameTxt_->text(), "后到");
  EXPECT_FALSE(list->ownRowFound());
  EXPECT_EQ(list->noRankDataText_->text(), "玩家未上榜");
}

}  // namespace
}  // namespace roundstest
