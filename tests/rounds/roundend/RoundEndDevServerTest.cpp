// The result board's upload and the item routes against the local server (a
// child process) over loopback: pending results taken in order and dropped one
// by one as the server accepts them, a refusal part way, nothing pending; the
// server's own rules for round results, used items and bought steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/net/ItemRoutes.h"
#include "app/net/LoginRecords.h"
#include "app/net/MailRoutes.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/RoundRoutes.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "rounds/over/BoardRoundOver.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/rounds/roundend/RoundEndFixture.h"
#include "tests/support/ServerFrames.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace roundstest {
namespace {

class RoundEndDevServerTest : public RoundEndTest {
 protected:
  static void SetUpTestSuite() {
    settings_ = nettest::SuiteDevServer::settings();
    server_ = nettest::SuiteDevServer::start("rounds-devserver", dir_);
  }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  void SetUp() override {
    RoundEndTest::SetUp();
    if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
    device_ = "rounds-device-" + std::to_string(++devices_);
    start(5);
  }

  // The round in play and a logged-in player of this test's device.
  void start(int round) {
    makeRound(RoundType::AnyCap, round);
    engine::Settings::shared().loadFile(settings_);
    manager_ = NSPomeloManager::current();
    manager_->setCipherSettings(engine::Settings::shared().text("payloadDesKeyPrefix"),
                                engine::Settings::shared().text("payloadDesIV"));
    // The error board's confirmation: the failed request ends with its code on the record.
    manager_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
    login();
  }

  // Frames of no game time while a reply is awaited (tests/support/ServerFrames.h); `hang` of wall
  // time bounds a server that never answers.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds hang = std::chrono::seconds(60)) {
    return nettest::waitFor(done, hang, [this] { testsupport::serverFrame(harness_->engine(), boardtest::kStep); });
  }
  bool send(NSAsyncNetEntity& r) {
    if (!r.async()) return false;
    return until([&] { return !r.busy(); });
  }
  bool openGate() {
    manager_->ConnectGate("127.0.0.1", server_->gate);
    return until([&] { return manager_->isConnectGateOK() && !manager_->busy(); });
  }
  void login() {
    ASSERT_TRUE(openGate());
    VisterData visitor;
    visitor.userIMEI = device_;
    visitor.channelId = "1001";
    ASSERT_TRUE(send(visitor));
    ASSERT_FALSE(visitor.hasServerError()) << visitor.errorCode;
    gm_->user = std::make_shared<LoginUserData>();
    gm_->user->imei = device_;
    gm_->user->channelId = "1001";
    gm_->user->cuid = visitor.cuid;
    gm_->user->areaId = 1;
    gm_->user->accountId = 1;
    ASSERT_TRUE(send(*gm_->user));
    ASSERT_FALSE(gm_->user->hasServerError()) << gm_->user->errorCode;
    ASSERT_TRUE(openGate());
    auto player = std::make_shared<PlayerData>();
    ASSERT_TRUE(send(*player));
    ASSERT_FALSE(player->hasServerError()) << player->errorCode;
    gm_->playerData = player;
  }

  void addPending(int round, int star, float score) {
    auto r = std::make_shared<RoundData>();
    r->round = round;
    r->star = star;
    r->score = score;
    r->state = RoundState::PassedNotCollect;
    gm_->playerData->localRoundDatas[round] = r;
    gm_->saveLocalRoundData();
  }
  // The result board of the round in play after a success, once its upload has ended.
  BoardRoundOver* succeedAndUpload() {
    auto* over = canvas()->showScale<BoardRoundOver>();
    over->Succeed();
    steps(1);
    EXPECT_TRUE(until([&] { return !over->isExeCheck; }));
    return over;
  }
  // The pending list as it is on the device.
  size_t storedPending() {
    engine::PreferenceStore fromFile(engine::Paths::dataDir());
    const std::string t = fromFile.getString("localRoundDatas_" + gm_->getServerUniqueId());
    return t.empty() ? 0 : json::parse(t)["localRoundDatas"].size();
  }
  bool shownButton(const engine::Handle<engine::Button>& b) { return b && b->object().activeSelf(); }

  template <class R>
  int sendCode(R& record) {
    EXPECT_TRUE(send(record));
    return record.errorCode;
  }
  int finish(int round, int star, float score, int state = 1) {
    FinishAdventureRoundWrapper f;
    f.localRound = round;
    f.localStar = star;
    f.localScore = score;
    f.localState = state;
    const int code = sendCode(f);
    if (!code) {
      f.syncToMemory();
      last_ = f.advRoundDatas.empty() ? nullptr : f.advRoundDatas.front();
    }
    return code;
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
  static inline std::string settings_;
  static inline int devices_ = 0;
  NSPomeloManager* manager_ = nullptr;
  std::string device_;
  std::shared_ptr<RoundData> last_;
};

TEST_F(RoundEndDevServerTest, TwoPendingResultsAreTakenOlderFirstAndTheListEmptied) {
  start(2);
  addPending(1, 2, 2500.f);
  addPending(2, 3, 6100.f);
  auto* over = succeedAndUpload();
  EXPECT_FALSE(over->uploadRefused());
  EXPECT_TRUE(gm_->playerData->localRoundDatas.empty());
  EXPECT_EQ(storedPending(), 0u);
  EXPECT_EQ(gm_->playerData->round, 2);
  EXPECT_EQ(gm_->playerData->stars, 5);
  EXPECT_EQ(gm_->playerData->serverRoundDatas.at(1)->star, 2);
  EXPECT_EQ(gm_->playerData->serverRoundDatas.at(2)->star, 3);
  // Round 2 is the newest passed round: next round and close.
  EXPECT_TRUE(shownButton(over->nextRoundButton_));
  EXPECT_FALSE(shownButton(over->returnButton_));
  EXPECT_TRUE(shownButton(over->closeButton_));
}

TEST_F(RoundEndDevServerTest, ARefusalKeepsThatResultAndTheRestButDropsWhatWasTaken) {
  start(1);
  addPending(1, 1, 1200.f);
  addPending(5, 2, 3000.f);  // beyond the rounds open to the account: refused
  auto* over = succeedAndUpload();
  EXPECT_TRUE(over->uploadRefused());
  ASSERT_EQ(gm_->playerData->localRoundDatas.size(), 1u);
  EXPECT_EQ(gm_->playerData->localRoundDatas.count(5), 1u);
  EXPECT_EQ(storedPending(), 1u);
  EXPECT_FALSE(shownButton(over->nextRoundButton_));
  EXPECT_TRUE(shownButton(over->returnButton_));
  EXPECT_TRUE(shownButton(over->closeButton_));
}

TEST_F(RoundEndDevServerTest, NothingPendingShowsTheExitsAtOnce) {
  start(1);
  auto* over = succeedAndUpload();
  EXPECT_FALSE(over->uploadRefused());
  // The player has passed nothing yet: round 1 is beyond the newest passed round.
  EXPECT_TRUE(shownButton(over->nextRoundButton_));
  EXPECT_TRUE(shownButton(over->closeButton_));
}

TEST_F(RoundEndDevServerTest, TheServerKeepsTheBestOfEachRoundAndCountsThePassedRounds) {
  EXPECT_EQ(finish(2, 1, 100.f), 403) << "round 2 before round 1";
  EXPECT_EQ(finish(1, 2, 500.f), 0);
  EXPECT_EQ(gm_->playerData->round, 1);
  EXPECT_EQ(finish(1, 1, 900.f), 0);
  EXPECT_EQ(last_->star, 2);
  EXPECT_EQ(last_->score, 900.f);
  EXPECT_EQ(finish(2, 0, 50.f), 0) << "a win without stars passes the round";
  EXPECT_EQ(gm_->playerData->round, 2);
  EXPECT_EQ(gm_->playerData->stars, 2);
  // The same result again changes nothing and succeeds.
  const int before = gm_->playerData->stars;
  EXPECT_EQ(finish(2, 0, 50.f), 0);
  EXPECT_EQ(gm_->playerData->stars, before);
  EXPECT_EQ(gm_->playerData->round, 2);
  // Out of range: state other than passed, stars, score, rounds.
  for (auto [round, star, score, state] :
       {std::tuple{1, 1, 1.f, 2}, {1, 4, 1.f, 1}, {1, 1, -1.f, 1}, {0, 1, 1.f, 1}, {1601, 1, 1.f, 1}})
    EXPECT_EQ(finish(round, star, score, state), 400) << round << " " << star << " " << score << " " << state;
}

TEST_F(RoundEndDevServerTest, AnItemIsUsedOnlyWhenOwnedAndStepsAreBoughtOnlyWithEnoughDiamonds) {
  UseItemWrapper use;
  use.itemId = 1;
  use.classType = ClassType::ItemType;
  EXPECT_EQ(sendCode(use), 2112) << "not owned";
  UseItemWrapper money;
  money.itemId = 1;
  money.classType = ClassType::Money;
  EXPECT_EQ(sendCode(money), 2111) << "not a consumable";
  // A new account holds 10 diamonds; the steps item costs 20.
  BuyStepsWrapper buy;
  buy.itemId = 1;
  EXPECT_EQ(sendCode(buy), 403);
  BuyStepsWrapper energy;
  energy.itemId = 2;
  EXPECT_EQ(sendCode(energy), 2102) << "not a steps item";
  // The welcome mail's 20 diamonds make 30: one purchase, then too few again.
  GetMailAccessoryWrapper take;
  take.mailId = 1;
  ASSERT_EQ(sendCode(take), 0);
  BuyStepsWrapper again;
  again.itemId = 1;
  ASSERT_EQ(sendCode(again), 0);
  again.syncToMemory();
  EXPECT_EQ(gm_->playerData->diamond, 10);
  BuyStepsWrapper third;
  third.itemId = 1;
  EXPECT_EQ(sendCode(third), 403);
}

}  // namespace
}  // namespace roundstest
