// Upload walks of the application object against the local server (a child
// process) over loopback: every entry taken, a refusal in the middle, and a
// refusal followed by a restart of the client that reads the pending list back
// from the device. The server's own record of the account says what it kept.
#include <gtest/gtest.h>

#include <map>

#include <filesystem>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/LoginRecords.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/shell/ShellTestSupport.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/support/ServerFrames.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What the server kept of the caller's uploads.
class KeptProgress : public NSAsyncNetEntity {
  NS_CLASS(KeptProgress, NSAsyncNetEntity)

 public:
  KeptProgress() : NSAsyncNetEntity("game.debugHandler.keptProgress") {}
  json kept;
  void unarchive(const json& data) override {
    NSAsyncNetEntity::unarchive(data);
    kept = data;
  }
  static void describe(NSClassBuilder<KeptProgress>&) {}
};

class DevServerUploadTest : public shelltest::ShellTest {
 protected:
  static void SetUpTestSuite() {
    settings_ = nettest::SuiteDevServer::settings();
    server_ = nettest::SuiteDevServer::start("progress-devserver", dir_);
  }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  void SetUp() override {
    ShellTest::SetUp();
    if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
    engine::Settings::shared().loadFile(settings_);
    gm_ = startedGameManager();
    manager_ = NSPomeloManager::current();
    manager_->setCipherSettings(engine::Settings::shared().text("payloadDesKeyPrefix"),
                                engine::Settings::shared().text("payloadDesIV"));
    // The error board's confirmation: the failed request ends with its code on the record.
    manager_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
    // Replies the server gave (a failure cleared by the error board answers too, with its code).
    manager_->OnResponsed = [this](const NSPomeloMessage& m) {
      if (!m.result || !m.result->contains("errorCode")) ++replies_[m.route];
    };
    device_ = "progress-device-" + std::to_string(++devices_);
  }

  // Frames of no game time while a reply is awaited (tests/support/ServerFrames.h); `hang` of wall
  // time bounds a server that never answers.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds hang = std::chrono::seconds(60)) {
    return nettest::waitFor(done, hang, [this] { testsupport::serverFrame(*engine_, 0.02f); });
  }
  bool send(NSAsyncNetEntity& r) {
    if (!r.async()) return false;
    return until([&] { return !r.busy(); });
  }
  bool openGate() {
    manager_->ConnectGate("127.0.0.1", server_->gate);
    return until([&] { return manager_->isConnectGateOK() && !manager_->busy(); });
  }
  // Visitor login of this test's device and entering the game, as the login does.
  void login() {
    ASSERT_TRUE(openGate());
    // A device logs in as a visitor once and keeps the account key, as the client's binding does.
    std::string& binding = bindings_[device_];
    if (binding.empty()) {
      VisterData visitor;
      visitor.userIMEI = device_;
      visitor.channelId = "1001";
      ASSERT_TRUE(send(visitor));
      ASSERT_FALSE(visitor.hasServerError()) << visitor.errorCode;
      binding = visitor.cuid;
    }
    gm_->user = std::make_shared<LoginUserData>();
    gm_->user->imei = device_;
    gm_->user->channelId = "1001";
    gm_->user->cuid = binding;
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
  // The application closes and starts again: the store from disk, a new login, the records read back.
  void restart() {
    engine::PreferenceStore::resetShared();
    login();
    gm_->loadActivityArcadeRankData();
    gm_->loadLocalAchieveData();
    gm_->loadSingleLocalRankData(SingleRoundType::Classic);
  }
  json kept() {
    KeptProgress k;
    EXPECT_TRUE(send(k));
    EXPECT_FALSE(k.hasServerError()) << k.errorCode;
    return k.kept;
  }
  std::map<int, int> serverAchievements() {
    std::map<int, int> m;
    const json k = kept();
    for (auto& a : k["achieveDatas"]) m[a["achieveId"].get<int>()] = a["progress"].get<int>();
    return m;
  }
  void addArcade(float score) {
    auto e = std::make_shared<ArcadeRankData>();
    e->score = score;
    e->scoreTime = NSDateTime::fromParts(2021, 6, 1, 9, 8, 7);
    gm_->playerData->activityArcadeRankDatas.push_back(e);
  }
  void addChallenge(int round, float score) {
    auto e = std::make_shared<ChallengeRoundRankData>();
    e->round = round;
    e->roundType = 1;
    e->score = score;
    e->scoreTime = NSDateTime::fromParts(2021, 6, 1, 9, 8, 7);
    gm_->playerData->rankDatas[SingleRoundType::Classic].push_back(e);
  }
  bool finished(bool& doing) {
    return until([&] { return !doing; });
  }
  size_t storedArcade() {
    const std::string t = onDisk("activityArcadeRankData_" + gm_->getServerUniqueId());
    return t.empty() ? 0 : json::parse(t)["activityArcadeRankData"].size();
  }

  // Steps until the client has sent a request on `route` and waits for its reply.
  bool inFlight(const std::string& route) {
    return until(
        [&] { return manager_->busy() && manager_->currentMessage() && manager_->currentMessage()->route == route; });
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
  static inline std::string settings_;
  static inline int devices_ = 0;
  GameManager* gm_ = nullptr;
  NSPomeloManager* manager_ = nullptr;
  std::map<std::string, int> replies_;
  std::string device_;
  std::map<std::string, std::string> bindings_;
};

TEST_F(DevServerUploadTest, EveryPendingEntryIsTakenOnceAndKeptForTheAccount) {
  login();
  for (float s : {10.f, 30.f, 20.f}) addArcade(s);
  gm_->saveActivityArcadeRankData();
  for (int k : {1, 2, 2, 3}) gm_->achieveByKey(k);
  gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  gm_->saveAchieveDataToServer();
  ASSERT_TRUE(finished(gm_->saveActivityArcadeRankDataToServerDoing));
  ASSERT_TRUE(finished(gm_->saveAchieveDataToServerDoing));

  EXPECT_EQ(replies_["game.activityHandler.finishActivityArcade"], 3);
  EXPECT_EQ(storedArcade(), 0u);
  EXPECT_TRUE(gm_->playerData->localAchieveDatas.empty());
  const json k = kept();
  EXPECT_EQ(k["best"]["arcade"], 30);
  EXPECT_EQ(serverAchievements(), (std::map<int, int>{{1, 1}, {2, 2}, {3, 1}}));
  // The server's answer is now the client's record of the achievements.
  EXPECT_EQ(gm_->playerData->serverAchieveDatas.at(2)->progress, 2);
}

TEST_F(DevServerUploadTest, ARefusedEntryStopsTheWalkAndStaysPendingWithTheRest) {
  login();
  for (float s : {10.f, -5.f, 30.f}) addArcade(s);  // the server refuses a negative score
  gm_->saveActivityArcadeRankData();
  gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  ASSERT_TRUE(finished(gm_->saveActivityArcadeRankDataToServerDoing));

  EXPECT_EQ(replies_["game.activityHandler.finishActivityArcade"], 1);  // the refused one has no reply
  std::vector<SendArcadeState> states;
  for (auto& e : gm_->playerData->activityArcadeRankDatas) states.push_back(e->sendArcadeState);
  EXPECT_EQ(states, (std::vector<SendArcadeState>{SendArcadeState::OK, SendArcadeState::No, SendArcadeState::No}));
  EXPECT_EQ(storedArcade(), 2u);
  EXPECT_EQ(kept()["best"]["arcade"], 10);
}

TEST_F(DevServerUploadTest, AfterARefusalARestartedClientSendsOnlyWhatTheServerHasNotTaken) {
  login();
  addChallenge(1, 100.f);
  addChallenge(2, 200.f);
  addChallenge(3, 300.f);
  for (int k : {4, 5, 5, 6}) gm_->achieveByKey(k);
  gm_->saveSingleLocalRankData(SingleRoundType::Classic);
  const std::string goodToken = gm_->user->tk;

  // The session runs out after the first entry of each walk has been taken.
  auto& list = gm_->playerData->rankDatas[SingleRoundType::Classic];
  gm_->startTask(gm_->saveActivityChallengeRoundRankDataToServer(SingleRoundType::Classic));
  ASSERT_TRUE(until([&] { return list.front()->sendArcadeState == SendArcadeState::OK; }));
  gm_->user->tk = "expired.token";
  ASSERT_TRUE(finished(gm_->saveActivityChallengeRoundRankDataToServerDoing));
  gm_->user->tk = goodToken;
  gm_->saveAchieveDataToServer();
  ASSERT_TRUE(until([&] { return !gm_->playerData->localAchieveDatas.count(4); }));
  gm_->user->tk = "expired.token";
  ASSERT_TRUE(finished(gm_->saveAchieveDataToServerDoing));
  gm_->user->tk = goodToken;

  const std::string key = "SingleLocalRankData_Classic_" + gm_->getServerUniqueId();
  EXPECT_EQ(json::parse(onDisk(key))["rankDatas"].size(), 2u);
  EXPECT_EQ(json::parse(onDisk("achieveDatas_" + gm_->getServerUniqueId()))["achieveDatas"].size(), 2u);
  EXPECT_EQ(serverAchievements(), (std::map<int, int>{{4, 1}}));

  restart();
  ASSERT_EQ(gm_->playerData->rankDatas[SingleRoundType::Classic].size(), 2u);
  gm_->startTask(gm_->saveActivityChallengeRoundRankDataToServer(SingleRoundType::Classic));
  gm_->saveAchieveDataToServer();
  ASSERT_TRUE(finished(gm_->saveActivityChallengeRoundRankDataToServerDoing));
  ASSERT_TRUE(finished(gm_->saveAchieveDataToServerDoing));

  EXPECT_EQ(replies_["game.activityHandler.finishActivityChallengeRound"], 3);  // each score taken once
  EXPECT_EQ(json::parse(onDisk(key))["rankDatas"].size(), 0u);
  const json best = kept()["best"];
  EXPECT_EQ(best["challenge-1-1"], 100);
  EXPECT_EQ(best["challenge-1-2"], 200);
  EXPECT_EQ(best["challenge-1-3"], 300);
  // Deltas add up on the server: had key 4 been sent again it would read 2.
  EXPECT_EQ(serverAchievements(), (std::map<int, int>{{4, 1}, {5, 2}, {6, 1}}));
}

TEST_F(DevServerUploadTest, AnotherAccountSeesNoneOfThisAccountsUploads) {
  login();
  addArcade(55.f);
  gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  ASSERT_TRUE(finished(gm_->saveActivityArcadeRankDataToServerDoing));
  EXPECT_EQ(kept()["best"]["arcade"], 55);
  device_ += "-other";
  login();
  EXPECT_TRUE(kept()["best"].empty());
}

TEST_F(DevServerUploadTest, AGateQueryWhileAnUploadIsInFlightLeavesTheUploadToTheServersReply) {
  login();
  addArcade(40.f);
  gm_->saveActivityArcadeRankData();
  gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  ASSERT_TRUE(inFlight("game.activityHandler.finishActivityArcade"));
  // The login asks a gate while the upload waits for its reply.
  manager_->ConnectGate("127.0.0.1", server_->gate);
  ASSERT_TRUE(finished(gm_->saveActivityArcadeRankDataToServerDoing));

  EXPECT_TRUE(manager_->isConnectGateOK());
  // The score left the device only once the server had it.
  EXPECT_EQ(storedArcade(), 0u);
  EXPECT_EQ(gm_->playerData->activityArcadeRankDatas.front()->sendArcadeState, SendArcadeState::OK);
  EXPECT_EQ(kept()["best"]["arcade"], 40);
}

TEST_F(DevServerUploadTest, AnUploadWhoseRequestIsDroppedEndsAndALaterStartSendsIt) {
  login();
  addArcade(25.f);
  gm_->saveActivityArcadeRankData();
  gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  ASSERT_TRUE(inFlight("game.activityHandler.finishActivityArcade"));
  // The server-list error board drops every request.
  manager_->ClearAllMessage();
  ASSERT_TRUE(until([&] { return !gm_->saveActivityArcadeRankDataToServerDoing; }, std::chrono::seconds(2)));
  EXPECT_EQ(gm_->playerData->activityArcadeRankDatas.front()->sendArcadeState, SendArcadeState::No);
  EXPECT_EQ(storedArcade(), 1u);

  gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  ASSERT_TRUE(finished(gm_->saveActivityArcadeRankDataToServerDoing));
  EXPECT_EQ(storedArcade(), 0u);
  EXPECT_EQ(kept()["best"]["arcade"], 25);
}

}  // namespace
