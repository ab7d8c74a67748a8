// The receipt list of an account, with a game-server client whose replies a
// script gives: a receipt leaves the list only after a reply without an error
// (a refusal, a time-out and a lost connection keep it); the receipts still
// listed go again one at a time in list order and stop at the first refusal; a
// stored list that does not read is kept aside, never overwritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/net/LoginRecords.h"
#include "app/net/NSNetExceptions.h"
#include "app/net/PlayerData.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/errors/AppTestSupport.h"
#include "tests/lobby/recharge/RechargeTestSupport.h"

namespace {

using nlohmann::json;

// Runs the game manager's receipt handling against a client whose replies are decided by a
// function in the fixture. A store success delivered over the bridge, or a call to
// resubmitAppleTransData(), leads to requests on this route; the script records each decrypted
// body in submitted_ and takes the next entry of failures_ as its outcome. A test sets the player
// data, the open states and failures_ first, then triggers the submission, and calls settle()
// before it looks at submitted_ or the stored list.
constexpr const char* Submit = "game.paymentHandler.submitAppleTransInfo";

class ReceiptListTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    useScript([this](const std::string& route, const json& body) {
      // The gate is answered before failures_ is looked at, so connecting uses up no scripted
      // outcome; a request on any other route does.
      if (route == NSPomeloManager::gateRoute) return apptest::Outcome{gateReply()};
      auto plain = body.contains("m") ? client_->DecryptDES(body.at("m").get<std::string>()) : std::nullopt;
      // A body that cannot be decrypted is recorded as null, so the number of submissions stays
      // right.
      if (route == Submit) submitted_.push_back(plain ? *plain : json());
      if (failures_.empty()) return apptest::Outcome{sealed(json::object())};
      std::exception_ptr f = failures_.front();
      failures_.erase(failures_.begin());
      // A null entry means success, which lets a test place an accepted request ahead of a refused
      // one.
      return f ? apptest::Outcome::fail(f) : apptest::Outcome{sealed(json::object())};
    });
    client_->ConnectGate("127.0.0.1", 1);
    ASSERT_TRUE(until([&] { return client_->isConnectGateOK() && !client_->busy(); }));
    client_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      // Stands in for the player confirming the error board. The clearing is posted, so it runs
      // when the queue is drained and not inside the client's callback, and the manager is looked
      // up again at that time.
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
    gm_->user = std::make_shared<LoginUserData>();
    gm_->user->accountId = 7;
    gm_->playerData = std::make_shared<PlayerData>();
  }
  // Waits until no request is in flight and none is queued. A fatal failure here leaves only this
  // helper, not the calling test.
  void settle() {
    ASSERT_TRUE(until([&] { return !client_->busy() && client_->queuedCount() == 0; }));
  }
  std::vector<std::string> listedIds() const {
    std::vector<std::string> ids;
    for (const auto& e : rechargetest::receipts(*gm_)) ids.push_back(e["ourTransId"]);
    return ids;
  }

  std::vector<json> submitted_;
  // The outcomes of the next requests in order (null: answered without an error).
  std::vector<std::exception_ptr> failures_;
};

TEST_F(ReceiptListTest, AReceiptLeavesTheListOnlyAfterAReplyWithoutAnError) {
  struct Case {
    const char* what;
    std::exception_ptr failure;
    bool kept;
  };
  const Case cases[] = {
      {"taken", nullptr, false},
      {"refused by the server", serverCode(2110), true},
      {"timed out (475)", std::make_exception_ptr(NSTimeoutException()), true},
      {"the connection lost (476)", std::make_exception_ptr(NSSocketException("lost")), true},
  };
  EXPECT_EQ(gm_->getAppleTransData(), "[]") << "an account that never paid";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is stored under the server's unique id and outlasts a case: a1, kept after the
    // refusal, would otherwise still be listed when the next case starts.
    engine::PreferenceStore::shared().setString("AppleTransData_" + gm_->getServerUniqueId(), "");
    submitted_.clear();
    failures_ = {c.failure};
    gm_->playerData->lastOurTransId = "a1";
    gm_->openState = std::make_shared<NSOpenState>();
    gm_->openState->sandboxState = 1;
    engine::NativeBridge::deliver("20$the-receipt");
    settle();
    ASSERT_EQ(submitted_.size(), 1u);
    EXPECT_EQ(submitted_[0], json({{"appleTransInfo", "the-receipt"}, {"oursTransId", "a1"}, {"sandbox", 1}}));
    EXPECT_EQ(listedIds(), c.kept ? std::vector<std::string>{"a1"} : std::vector<std::string>{});
  }
}

TEST_F(ReceiptListTest, AStoreSuccessWithoutAPurchaseGoesWithTheStoredIdAndNoOpenStatesMeanSandbox0) {
  gm_->saveOurTransIdData("stored");
  gm_->playerData->lastOurTransId.clear();
  gm_->openState = nullptr;
  // The refusal keeps the receipt listed, so that its stored form can be compared below.
  failures_ = {serverCode(2110)};
  engine::NativeBridge::deliver("20$late");
  settle();
  ASSERT_EQ(submitted_.size(), 1u);
  EXPECT_EQ(submitted_[0]["oursTransId"], "stored");
  EXPECT_EQ(submitted_[0]["sandbox"], 0);
  EXPECT_EQ(rechargetest::receipts(*gm_), json::parse(R"([{"ourTransId":"stored","appleTransInfo":"late"}])"));
}

TEST_F(ReceiptListTest, ListedReceiptsGoAgainInOrderAndStopAtTheFirstRefusal) {
  for (const char* id : {"r1", "r2", "r3"}) gm_->saveAppleTransData(id, std::string("info-") + id);
  // r1 is accepted and r2 refused, so r3 is never sent in this walk and the list keeps r2 and r3.
  failures_ = {nullptr, serverCode(2110)};
  gm_->resubmitAppleTransData();
  gm_->resubmitAppleTransData();  // refused while the first walk runs
  settle();
  ASSERT_EQ(submitted_.size(), 2u);
  EXPECT_EQ(submitted_[0]["oursTransId"], "r1");
  EXPECT_EQ(submitted_[1]["oursTransId"], "r2");
  EXPECT_EQ(listedIds(), (std::vector<std::string>{"r2", "r3"}));
  // failures_ is used up by now, so r2 and r3 are both accepted: two requests before and two now
  // make the four counted below.
  gm_->resubmitAppleTransData();
  settle();
  EXPECT_EQ(listedIds(), std::vector<std::string>{});
  EXPECT_EQ(submitted_.size(), 4u);
}

TEST_F(ReceiptListTest, AListThatDoesNotReadIsKeptAside) {
  const std::string key = "AppleTransData_" + gm_->getServerUniqueId();
  engine::PreferenceStore::shared().setString(key, "{not a list");
  gm_->resubmitAppleTransData();
  settle();
  EXPECT_TRUE(submitted_.empty());
  // Saving a receipt must still work with an unreadable list in place: the old text ends up under
  // its own key, and a new list starts with n1 alone.
  gm_->saveAppleTransData("n1", "info");
  EXPECT_EQ(engine::PreferenceStore::shared().getString(key + ".unreadable"), "{not a list");
  EXPECT_EQ(listedIds(), std::vector<std::string>{"n1"});
}

}  // namespace
