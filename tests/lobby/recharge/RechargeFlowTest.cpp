// Diamond recharge end to end against the local server: the board's listing by
// the open states, a pack tap's transaction request and partner payment, the
// wait mask's polls on its 1.5 s beats (none before this purchase's transaction
// id has arrived), the outcomes of the transaction states and of the native
// results, the give-up after 100 polls, and receipts that stay listed until the
// server has taken them, go again at the next login and are credited once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/counters/RewardFlights.h"
#include "app/net/PlayerData.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "server/DevServerRounds.h"
#include "tests/lobby/recharge/RechargeTestSupport.h"

namespace roundstest {
namespace {

using rechargetest::PartnerBridge;

class RechargeFlowTest : public DevServerRounds {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<PartnerBridge>();
    bridge_ = owned.get();
    engine::NativeBridge::install(std::move(owned));
    DevServerRounds::SetUp();
    if (IsSkipped()) return;
    logIn();
  }
  void TearDown() override {
    DevServerRounds::TearDown();
    engine::NativeBridge::setReceiver({});
    engine::NativeBridge::install(nullptr);
    engine::MainThreadQueue::shared().drain();
  }
  // Logs in with recharge open and the error board confirmed by itself.
  void logIn() {
    ASSERT_TRUE(login());
    // The error board's confirmation: a refused request ends with its code on the record.
    client_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
    setRecharge(ActivityState::Open);
  }
  void setRecharge(std::optional<ActivityState> state) {
    if (!state) {
      gm_->openState = nullptr;
      return;
    }
    gm_->openState = std::make_shared<NSOpenState>();
    gm_->openState->rechargeState = *state;
  }
  BoardRecharge* openBoard() {
    gm_->showBoard("BoardRecharge", true);
    frame();
    return board<BoardRecharge>();
  }
  std::vector<BoardRechargeItem*> rows() const {
    return gm_->canvas()->object().getComponentsInChildren<BoardRechargeItem>(true);
  }
  // Opens the board and taps the row of pack `pack`.
  void buy(int pack) {
    if (!board<BoardRecharge>()) openBoard();
    auto all = rows();
    ASSERT_GE(all.size(), static_cast<size_t>(pack));
    tappedAt_ = engine::Time::time();
    all[pack - 1]->buyItemButton_->onClick.invoke();
  }
  BoardPaymentMask* mask() const { return board<BoardPaymentMask>(); }
  int masks() const {
    return static_cast<int>(gm_->canvas()->object().getComponentsInChildren<BoardPaymentMask>(true).size());
  }
  std::string toast() const {
    auto* t = gm_->canvas() ? gm_->canvas()->toast() : nullptr;
    return t && t->message_ ? t->message_->text() : std::string();
  }
  // Frames of 0.02 s until the mask is gone; notes the game time since the tap of every poll start and
  // whether diamonds flew.
  struct Run {
    std::vector<float> polls;
    bool flew = false;
    std::string toast;
  };
  Run waitForTheEnd(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    Run run;
    const float t0 = tappedAt_;
    int seen = 0;
    auto watch = [&] {
      if (BoardPaymentMask* m = mask())
        for (; seen < m->GetPaymentTransStateCount; ++seen) run.polls.push_back(engine::Time::time() - t0);
      run.flew = run.flew || !gm_->canvas()->object().getComponentsInChildren<FlyDiamond>(true).empty();
      if (!toast().empty()) run.toast = toast();
    };
    // The game clock stands while a poll or any other reply is out, so a slow reply never costs a beat.
    const bool ended = nettest::waitFor(
        [&] {
          watch();
          return mask() == nullptr;
        },
        limit, [&] { frame(testsupport::awaitingServer() || (mask() && mask()->isExe) ? 0.f : 0.02f); });
    EXPECT_TRUE(ended) << "the wait mask stayed up";
    frame();
    watch();
    return run;
  }
  int serverDiamonds() const { return account()["diamond"].get<int>(); }
  void switches(nlohmann::json sw) {
    seed([&](nlohmann::json& a) { a["paymentTest"] = std::move(sw); });
  }
  bool idle() {
    return until([&] { return !client_->busy() && client_->queuedCount() == 0; });
  }

  PartnerBridge* bridge_ = nullptr;
  float tappedAt_ = 0.f;
};

TEST_F(RechargeFlowTest, TheBoardListsThePacksOnlyWhileRechargeIsOpen) {
  struct Case {
    const char* what;
    std::optional<ActivityState> state;
    size_t rows;
  };
  const Case cases[] = {
      {"open", ActivityState::Open, 3},
      {"closed", ActivityState::Close, 0},
      {"no open states downloaded", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setRecharge(c.state);
    BoardRecharge* b = openBoard();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(rows().size(), c.rows);
    EXPECT_EQ(b->adButton_->object().activeSelf(), c.rows > 0);
    EXPECT_EQ(b->adButton2_->object().activeSelf(), c.rows == 0);
    b->closeClick();
    advance(0.5f);
  }
  // A row from while recharge was open shows the maintenance toast once it is not, and starts nothing.
  setRecharge(ActivityState::Open);
  openBoard();
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[0]->numberTxt_->text(), "60");
  EXPECT_EQ(rows()[2]->priceTxt_->text(), "68元");
  for (auto state : {std::optional<ActivityState>(ActivityState::Close), std::optional<ActivityState>()}) {
    setRecharge(state);
    buy(1);
    frame();
    EXPECT_EQ(toast(), "充值正在维护，请稍后再试!");
    EXPECT_EQ(masks(), 0);
  }
  EXPECT_TRUE(bridge_->payments().empty());
  // A second tap while the purchase runs reuses the row's mask; the tap itself plays no sound.
  setRecharge(ActivityState::Open);
  bridge_->answer = PartnerBridge::Answer::Nothing;
  engine::AudioLog::clear();
  buy(1);
  buy(1);
  EXPECT_EQ(masks(), 1);
  EXPECT_TRUE(mask()->OnPaySuccess);
  EXPECT_FALSE(mask()->OnPayFail);
  EXPECT_TRUE(engine::AudioLog::clips().empty());
  ASSERT_TRUE(idle());
  engine::NativeBridge::deliver("21");
  frame();
  frame();
  EXPECT_EQ(masks(), 0);
  EXPECT_EQ(toast(), "付费取消!");
}

TEST_F(RechargeFlowTest, APackIsPaidWithTheReceiptAndTheDiamondsFly) {
  engine::LogCapture log;
  engine::AudioLog::clear();
  const int before = serverDiamonds();
  buy(3);
  EXPECT_EQ(masks(), 1);
  const Run run = waitForTheEnd();
  const auto pay = bridge_->payments();
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0]["productId"], "3");
  EXPECT_EQ(pay[0]["productAmount"], "68");
  EXPECT_EQ(pay[0]["iapProductIdentify"], "diamond_680");
  EXPECT_EQ(pay[0]["markMsg"], gm_->playerData->lastOurTransId);
  EXPECT_EQ(pay[0]["userId"], gm_->getLocalData("BindingUserData"));
  const std::string id = gm_->playerData->lastOurTransId;
  EXPECT_EQ(gm_->getOurTransIdData(), id);
  const nlohmann::json t = account()["payments"][id];
  EXPECT_EQ(t["rechargeId"], 3) << "the pack id went as the text \"3\", with gift ids 0 and 0";
  EXPECT_EQ(t["state"], "paid");
  EXPECT_EQ(run.toast, "付费成功!");
  EXPECT_EQ(run.polls.size(), 1u) << "the receipt settled the transaction before the first poll";
  const std::vector<std::string> clips = engine::AudioLog::clips();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "Audio/tap_button"), 1) << "the success plays the tap sound";
  EXPECT_TRUE(run.flew);
  EXPECT_EQ(gm_->playerData->diamond, before + 680);
  EXPECT_EQ(serverDiamonds(), before + 680);
  EXPECT_EQ(rechargetest::receipts(*gm_), nlohmann::json::array());
  EXPECT_FALSE(gm_->isPaymentOver);
  // Neither the account id nor the receipt is in the log; the request is, masked.
  EXPECT_TRUE(log.contains("payForVastrelIOS:"));
  EXPECT_TRUE(log.contains("userId:***"));
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(gm_->getLocalData("BindingUserData")), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(DevPaymentPartner::ReceiptPrefix + id), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(t["noticeKey"].get<std::string>()), std::string::npos) << line.text;
  }
}

TEST_F(RechargeFlowTest, TheTransactionStatesAndTheNativeResultsEndTheWait) {
  struct Case {
    const char* what;
    PartnerBridge::Answer answer;
    std::string fixed;
    nlohmann::json switches;
    std::string toast;
    size_t polls;
    int gain;
  };
  const Case cases[] = {
      {"settled as paid on the third poll",
       PartnerBridge::Answer::Nothing,
       "",
       {{"settleAfterPolls", 3}},
       "付费成功!",
       3,
       60},
      {"settled as failed on the second poll",
       PartnerBridge::Answer::Nothing,
       "",
       {{"failAfterPolls", 2}},
       "付费失败!",
       2,
       0},
      {"native pay failed", PartnerBridge::Answer::Fixed, "19", nlohmann::json::object(), "付费失败!", 0, 0},
      {"native pay cancelled", PartnerBridge::Answer::Fixed, "21", nlohmann::json::object(), "付费取消!", 0, 0},
      {"paid, but the settlement shows no gain",
       PartnerBridge::Answer::Nothing,
       "",
       {{"settleAfterPolls", 1}},
       "付费成功!",
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bridge_->answer = c.answer;
    bridge_->fixed = c.fixed;
    switches(c.switches);
    const int before = serverDiamonds();
    buy(1);
    if (c.gain == 0 && c.toast == "付费成功!") {
      // The diamonds arrive by another way before the settlement: the totals show no gain at the tap's end.
      ASSERT_TRUE(idle());
      gm_->playerData->diamond += 60;
      rows()[0]->oldDiamond = gm_->playerData->diamond;
    }
    const Run run = waitForTheEnd();
    EXPECT_EQ(run.toast, c.toast);
    EXPECT_EQ(run.polls.size(), c.polls);
    EXPECT_EQ(run.flew, c.gain > 0);
    EXPECT_EQ(serverDiamonds(), before + (c.toast == "付费成功!" ? 60 : 0));
    // Polls start on the mask's beats: the first frame past 1.5 s (76 frames of 0.02 s), then every 76 frames.
    for (size_t i = 0; i < run.polls.size(); ++i)
      EXPECT_NEAR(run.polls[i], 1.52f * static_cast<float>(i + 1), 0.011f) << "poll " << i + 1;
    EXPECT_FALSE(gm_->isPaymentOver);
    gm_->canvas()->toast()->message_->setText("");
    ASSERT_TRUE(idle());
    advance(3.f);  // the flights end
  }
}

TEST_F(RechargeFlowTest, APollAsksOnlyAboutThisPurchase) {
  bridge_->answer = PartnerBridge::Answer::Nothing;
  switches({{"settleAfterPolls", 1}});
  buy(1);
  waitForTheEnd();
  const std::string first = gm_->playerData->lastOurTransId;
  ASSERT_FALSE(first.empty());
  // The next tap clears the settled id: a poll before the new id has arrived sends and counts nothing.
  buy(2);
  EXPECT_TRUE(gm_->playerData->lastOurTransId.empty());
  BoardPaymentMask* m = mask();
  ASSERT_NE(m, nullptr);
  m->getTransStateFromServer();
  EXPECT_EQ(m->GetPaymentTransStateCount, 0);
  EXPECT_FALSE(m->isExe);
  // Once the id is there, a poll while one is in flight is skipped and not counted.
  ASSERT_TRUE(until([&] { return !gm_->playerData->lastOurTransId.empty(); }));
  m->getTransStateFromServer();
  m->getTransStateFromServer();
  EXPECT_EQ(m->GetPaymentTransStateCount, 1);
  EXPECT_TRUE(m->isExe);
  const Run run = waitForTheEnd();
  EXPECT_NE(gm_->playerData->lastOurTransId, first);
  EXPECT_EQ(account()["payments"][first]["polls"], 1) << "the first transaction was not asked about again";
  EXPECT_EQ(account()["payments"][gm_->playerData->lastOurTransId]["state"], "paid");
  EXPECT_EQ(account()["payments"][gm_->playerData->lastOurTransId]["polls"], 1);
  EXPECT_EQ(run.polls.size(), 1u);
}

TEST_F(RechargeFlowTest, AStoreSuccessAfterARestartGoesWithTheStoredTransaction) {
  bridge_->answer = PartnerBridge::Answer::Nothing;
  const int before = serverDiamonds();
  buy(2);
  ASSERT_TRUE(idle());
  const std::string id = gm_->playerData->lastOurTransId;
  ASSERT_FALSE(id.empty());
  // The application ends before the store answers; after the next start the store reports the payment.
  restart();
  logIn();
  ASSERT_TRUE(gm_->playerData->lastOurTransId.empty());
  engine::NativeBridge::deliver(std::string("20$") + DevPaymentPartner::ReceiptPrefix + id);
  frame();
  frame();
  const nlohmann::json listed = rechargetest::receipts(*gm_);
  ASSERT_EQ(listed.size(), 1u) << "listed until the submission's reply";
  EXPECT_EQ(listed[0]["ourTransId"], id);
  ASSERT_TRUE(until([&] { return rechargetest::receipts(*gm_).empty() && !client_->busy(); }));
  EXPECT_EQ(serverDiamonds(), before + 300);
}

TEST_F(RechargeFlowTest, TheWaitEndsSilentlyFromThe101stPollAndALateCancelClosesNoLaterWait) {
  bridge_->answer = PartnerBridge::Answer::Nothing;
  switches({{"neverSettle", true}});
  buy(1);
  ASSERT_TRUE(idle());
  // Frames of 0.1 s: a beat every 16 frames; a poll's reply comes between two beats.
  bool reached100 = false;
  for (int i = 0; i < 4000 && mask(); ++i) {
    frame(0.1f);
    BoardPaymentMask* m = mask();
    if (m && m->GetPaymentTransStateCount == 100 && !m->isExe && !reached100) {
      reached100 = true;
      EXPECT_TRUE(toast().empty());
    }
    if (m && m->isExe) {
      ASSERT_TRUE(until([&] { return !mask() || !mask()->isExe; }));
    }
  }
  EXPECT_TRUE(reached100) << "the mask stayed up after the 100th reply";
  EXPECT_EQ(mask(), nullptr);
  EXPECT_TRUE(toast().empty());
  const std::string id = gm_->playerData->lastOurTransId;
  EXPECT_EQ(account()["payments"][id]["polls"], 101);
  // The partner's cancellation comes late, after the give-up; the next purchase's mask stays up.
  engine::NativeBridge::deliver("21");
  frame();
  EXPECT_TRUE(gm_->isPaymentOver);
  switches(nlohmann::json::object());
  bridge_->answer = PartnerBridge::Answer::Receipt;
  buy(1);
  frame();
  frame();
  EXPECT_NE(mask(), nullptr);
  EXPECT_EQ(waitForTheEnd().toast, "付费成功!");
}

TEST_F(RechargeFlowTest, AReceiptStaysUntilTheServerHasTakenItAndIsCreditedOnce) {
  struct Case {
    const char* what;
    nlohmann::json switches;
  };
  const Case cases[] = {
      {"refused", {{"refuseSubmissions", 1}}},
      {"the connection dropped (476)", {{"dropSubmissions", 1}}},
      {"the client killed before the reply", {{"holdSubmissions", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bridge_->answer = PartnerBridge::Answer::Receipt;
    switches(c.switches);
    const int before = serverDiamonds();
    buy(1);
    // Until the submission has been used up on the server.
    ASSERT_TRUE(until([&] {
      const nlohmann::json sw = account()["paymentTest"];
      return sw.value("refuseSubmissions", 0) + sw.value("dropSubmissions", 0) + sw.value("holdSubmissions", 0) == 0;
    }));
    advance(0.2f);
    const nlohmann::json listed = rechargetest::receipts(*gm_);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["ourTransId"], gm_->getOurTransIdData());
    // A fresh start on the same device: the next login sends the listed receipt again.
    restart();
    logIn();
    ASSERT_TRUE(until([&] { return rechargetest::receipts(*gm_).empty() && !client_->busy(); }));
    EXPECT_EQ(serverDiamonds(), before + 60) << "credited once";
  }
}

}  // namespace
}  // namespace roundstest
