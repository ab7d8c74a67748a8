// Rewarded videos against the local server with the development ad SDK: a
// watched video grants the server's diamonds, counts the video and flies the
// gain; the server refuses a finish without a start and a sixth video of a day.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "app/net/AdsRoutes.h"
#include "app/net/PlayerData.h"
#include "engine/core/Settings.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/ads/BoardAdVideo.h"
#include "lobby/ads/FreeAdBoards.h"
#include "lobby/ads/RewardedAdHelper.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

class AdsServerTest : public DevServerRounds {
 protected:
  void SetUp() override {
    DevServerRounds::SetUp();
    if (IsSkipped()) return;
    engine::RewardedVideos::install(nullptr);
    engine::Settings::shared().set(RewardedAdHelper::SdkSetting, "development");
    restart();
  }
  void TearDown() override {
    DevServerRounds::TearDown();
    engine::RewardedVideos::setListener(nullptr);
    engine::RewardedVideos::install(nullptr);
  }
  template <class R>
  int send() {
    R r;
    EXPECT_TRUE(r.async());
    EXPECT_TRUE(until([&] { return errorBoard() != nullptr || !r.busy(); }));
    if (errorBoard()) errorBoard()->Click();
    EXPECT_TRUE(until([&] { return !r.busy() && !client_->busy(); }));
    if (!r.hasServerError()) r.syncToMemory();
    return r.errorCode;
  }
};

TEST_F(AdsServerTest, ADevelopmentVideoGrantsTheServersDiamondsOnce) {
  gm_->saveLocalData("DefaultCommunity", "2");  // the adventure lobby preloads the diamond video
  ASSERT_TRUE(login());
  ASSERT_TRUE(idle());
  frame();
  const int diamonds = gm_->playerData->diamond;
  BoardFreeDiamond* b = gm_->canvas()->showScale<BoardFreeDiamond>();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(until([&] { return !b->isExeCheck && !client_->busy(); }));
  EXPECT_EQ(b->adTimesTxt_->text(), "0/5");

  b->buyButton_->onClick.invoke();
  ASSERT_TRUE(until([&] { return board<BoardAdVideo>() != nullptr; })) << "the placeholder video plays";
  advance(BoardAdVideo::Seconds + 0.2f);
  EXPECT_EQ(board<BoardAdVideo>(), nullptr);
  ASSERT_TRUE(until([&] { return gm_->playerData->diamond > diamonds; }));
  EXPECT_EQ(gm_->playerData->diamond, diamonds + 10);
  EXPECT_EQ(gm_->playerData->diamondAdTimes, 1);
  EXPECT_FALSE(gm_->canvas()->object().getComponentsInChildren<FlyDiamond>(true).empty()) << "the gain flies";
  ASSERT_TRUE(idle());
  EXPECT_EQ(account()["diamond"], diamonds + 10);
  EXPECT_EQ(send<FinishDiamondAdWrapper>(), 403) << "a finish without a start";
  EXPECT_EQ(account()["diamond"], diamonds + 10);

  // The day's five videos: the sixth start is refused.
  seed([](nlohmann::json& a) { a["ads"]["diamond"]["watched"] = 5; });
  EXPECT_EQ(send<StartDiamondAdWrapper>(), 403);
  EXPECT_EQ(send<LoadDiamondAdWrapper>(), 0);
  EXPECT_EQ(gm_->playerData->diamondAdTimes, 5);
}

}  // namespace
}  // namespace roundstest
