// Achievements against the local server: a step counted in play reaches an
// achievement, the board sends the progress, shows the row reached and claims
// it; the server pays the table's reward group once and refuses a second
// claim and a claim of an achievement not reached.
#include <gtest/gtest.h>

#include "app/net/AchieveRoutes.h"
#include "app/records/Achievements.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/achievements/BoardAchievement.h"
#include "lobby/achievements/BoardAchievementItem.h"
#include "lobby/achievements/BoardAchievementNotify.h"
#include "lobby/achievements/BtnAchieve.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

class AchievementsServerTest : public DevServerRounds {
 protected:
  BoardAchievementItem* rowOf(BoardAchievement* b, int id) {
    for (int i = 0; i < b->rowCount(); ++i)
      if (b->row(i)->achievements_->id() == id) return b->row(i);
    return nullptr;
  }
  nlohmann::json serverEntry(int id) { return account()["achieveDatas"].value(std::to_string(id), nlohmann::json()); }
  int claim(int id) {
    GetAchieveRewardWrapper r;
    r.achieveId = id;
    EXPECT_TRUE(r.async());
    EXPECT_TRUE(until([&] { return errorBoard() != nullptr || !r.busy(); }));
    if (errorBoard()) errorBoard()->Click();
    EXPECT_TRUE(until([&] { return !r.busy() && !client_->busy(); }));
    return r.errorCode;
  }
};

TEST_F(AchievementsServerTest, AnAchievementReachedInPlayIsClaimedOnceForItsGroupsReward) {
  ASSERT_TRUE(login());
  ASSERT_TRUE(idle());
  const int money = gm_->playerData->money;
  // "Combo 5" (row 7) is reached at its first step; its reward group 1 is 500 coins.
  gm_->achieveByKey(7);
  EXPECT_NE(board<BoardAchievementNotify>(), nullptr);
  gm_->achieveByKey(2);  // "Bomber": 1 of 100

  BtnAchieve* button = gm_->canvas()->object().getComponentInChildren<BtnAchieve>(true);
  ASSERT_NE(button, nullptr) << "the lobby has the achievement button";
  button->button->onClick.invoke();
  frame();
  BoardAchievement* b = board<BoardAchievement>();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(until([&] { return !b->isExe && b->rowCount() > 0; }));
  EXPECT_TRUE(gm_->playerData->localAchieveDatas.empty()) << "the progress went to the server";
  EXPECT_EQ(serverEntry(7), nlohmann::json({{"achieveId", 7}, {"progress", 1}, {"completed", 1}}));
  EXPECT_EQ(serverEntry(2)["completed"], 0) << "not reached below its target";

  BoardAchievementItem* reached = rowOf(b, 7);
  ASSERT_NE(reached, nullptr);
  ASSERT_TRUE(reached->buyItemButton_->object().activeSelf());
  EXPECT_EQ(rowOf(b, 2)->progressTxt_->text(), "(1/100)");
  reached->buyItemButton_->onClick.invoke();
  ASSERT_TRUE(until([&] { return !reached->useItemDoing && !client_->busy(); }));
  EXPECT_EQ(errorBoard(), nullptr);
  EXPECT_TRUE(reached->okImg_->object().activeSelf());
  EXPECT_EQ(gm_->playerData->money, money + 500);
  EXPECT_EQ(account()["money"], money + 500);
  EXPECT_EQ(serverEntry(7)["completed"], 2);

  // The error board's confirmation: a refused request ends with its code on the record.
  EXPECT_EQ(claim(7), 403) << "collected already";
  EXPECT_EQ(claim(2), 403) << "not reached";
  EXPECT_EQ(account()["money"], money + 500) << "paid once";
}

}  // namespace
}  // namespace roundstest
