// The game-server client against the local server over loopback (started as a
// child process), and against scripted servers for the failures the local
// server does not produce: a server that stops answering, a kick, a refused handshake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/net/AchieveRoutes.h"
#include "app/net/LoginRecords.h"
#include "app/net/MailRoutes.h"
#include "app/net/NSNetApplication.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/net/RoundRoutes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/ScriptedPomeloServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Sends typed records through the real client and checks what comes back. A record goes out with
// async(), its reply fills its fields, and syncToMemory() carries the result into the player
// record held by holder_. Failures arrive through OnError as codes in codes_, and the failed
// request stays pending until giveUp() clears it. Replies need engine frames, so waiting always
// goes through until(). Tests that use game data call login() first. The server process is shared,
// but each test has its own device.
class LoopbackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (nettest::DevServerProcess::node().empty()) return;
    dir_ = fs::temp_directory_path() / ("appnet-loopback-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "root");
    settings_ = nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json";
    // The server reads the same settings file as the client. Both need the same key prefix and IV,
    // or the payloads could not be opened on the other side.
    server_ = new nettest::DevServerProcess({(dir_ / "root").string(), (dir_ / "data").string(), settings_});
  }
  // The process is stopped before its data folder is removed.
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "node is not installed: the local server cannot run";
    engine::Settings::shared().loadFile(settings_);
    // A new identifier for each test, such as "loopback-device-1", gives each its own visitor
    // account. The starting values checked after a login depend on that.
    holder_.deviceIdentifier = "loopback-device-" + std::to_string(++devices_);
    NSNetApplication::setCurrent(&holder_);
    manager_ = NSPomeloManager::current();
    manager_->setCipherSettings(engine::Settings::shared().text("payloadDesKeyPrefix"),
                                engine::Settings::shared().text("payloadDesIV"));
    // Only records the code. The request is left as it is, so a test can inspect the error state
    // before it calls giveUp().
    manager_->OnError = [this](const NSPomeloMessage*, std::exception_ptr e) {
      codes_.push_back(NSPomeloManager::errorCodeOf(e));
    };
  }
  // holder_ is a member of the fixture, so the global pointer to it has to be cleared before the
  // fixture is destroyed.
  void TearDown() override { NSNetApplication::setCurrent(nullptr); }

  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    return nettest::waitFor(done, limit, [this] { engine_.step(0.02f); });
  }
  // Sends a record and waits for its reply; false when none came in time.
  bool send(NSAsyncNetEntity& r) {
    if (!r.async()) return false;
    // An error ends the wait early instead of using up the 8 s, and the record is still busy then,
    // so the result is false. True means only that a reply came; callers check hasServerError() as
    // well.
    return until([&] { return !r.busy() || manager_->isError(); }) && !r.busy();
  }
  // For requests that are expected to fail. It waits until the error has been reported and then
  // clears it, which ends the request and leaves the code in the record's errorCode.
  void giveUp() {
    ASSERT_TRUE(until([&] { return manager_->isError() && !codes_.empty(); }));
    manager_->ClearErrorAndResponseMessage();
  }
  bool openGate(int port) {
    manager_->ConnectGate("127.0.0.1", port);
    return until([&] { return manager_->isConnectGateOK() && !manager_->busy(); });
  }
  // Visitor login, token and entering the game; the player record becomes the application's.
  void login() {
    // The order matters: the visitor reply supplies the cuid, signing turns the cuid into the
    // token tk, and the player record can be requested only with that token.
    ASSERT_TRUE(openGate(server_->gate));
    VisterData visitor;
    visitor.userIMEI = holder_.deviceIdentifier;
    visitor.channelId = "1001";
    ASSERT_TRUE(send(visitor));
    ASSERT_FALSE(visitor.hasServerError());
    ASSERT_FALSE(visitor.cuid.empty());
    holder_.user = std::make_shared<LoginUserData>();
    holder_.user->imei = holder_.deviceIdentifier;
    holder_.user->channelId = "1001";
    holder_.user->cuid = visitor.cuid;
    holder_.user->areaId = 1;
    ASSERT_TRUE(send(*holder_.user));
    ASSERT_FALSE(holder_.user->hasServerError());
    ASSERT_FALSE(holder_.user->tk.empty());
    // The gate is asked a second time once the token is there, as in the application's own login
    // with its login gate and game gate.
    ASSERT_TRUE(openGate(server_->gate));
    auto player = std::make_shared<PlayerData>();
    ASSERT_TRUE(send(*player));
    ASSERT_FALSE(player->hasServerError()) << player->errorCode;
    holder_.playerData = player;
    // The sync calls work on the lists of the reply, so they come after it has been checked for an
    // error.
    player->syncItems();
    player->syncAdvRoundData();
    player->syncRoundStarDatas();
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
  static inline std::string settings_;
  // Counts over the whole suite; as a plain member it would restart at 0 for each test and the
  // devices would share an account.
  static inline int devices_ = 0;
  engine::Engine engine_;
  NSNetApplicationHolder holder_;
  NSPomeloManager* manager_ = nullptr;
  // Error codes in the order they were reported.
  std::vector<int> codes_;
  engine::LogCapture log_;
};

// One account goes through a mail, a round and an achievement, each time with a request followed
// by syncToMemory(), and then enters again to show that the server kept the results.
TEST_F(LoopbackTest, VisitorLoginEntersTheGameAndKeepsStatePerAccount) {
  login();
  PlayerData& p = *holder_.playerData;
  EXPECT_EQ(p.money, 500);
  EXPECT_EQ(p.energy, 25);
  EXPECT_EQ(p.isNewPlayer, 1);
  ASSERT_EQ(p.mails.size(), 1u);
  EXPECT_NE(p.enterGameTime, NSObj::default_time());
  EXPECT_FALSE(log_.contains(holder_.user->tk));

  UpdateUserData data;
  data.language = 40;
  data.version = "1.0.2.3";
  ASSERT_TRUE(send(data));
  EXPECT_FALSE(data.hasServerError());

  GetMailAccessoryWrapper take;
  take.mailId = p.mails[0]->id();
  take.mailState = p.mails[0]->state;
  ASSERT_TRUE(send(take));
  ASSERT_FALSE(take.hasServerError()) << take.errorCode;
  // Applies the confirmed reply to the player record: the diamonds are added and the mail is taken
  // off the list.
  take.syncToMemory();
  EXPECT_EQ(p.diamond, 30);
  EXPECT_TRUE(p.mails.empty());

  FinishAdventureRoundWrapper finish;
  finish.localRound = 1;
  finish.localStar = 3;
  finish.localScore = 1200.f;
  finish.localState = 1;
  ASSERT_TRUE(send(finish));
  finish.syncToMemory();
  EXPECT_EQ(p.stars, 3);
  EXPECT_EQ(p.round, 1) << "the highest round passed";
  EXPECT_EQ(p.serverRoundDatas.at(1)->star, 3);

  UpdateAchieveDataWrapper progress;
  progress.achieveId = 4;
  progress.progress = 10;
  ASSERT_TRUE(send(progress));
  progress.syncToMemory();
  EXPECT_EQ(p.serverAchieveDatas.at(4)->completed, RoundState::PassedNotCollect) << "10 steps of a target of 5";
  // Taken just before the reward, so the check measures the 500 it adds whatever the balance was.
  const int money = p.money;
  GetAchieveRewardWrapper reward;
  reward.achieveId = 4;
  ASSERT_TRUE(send(reward));
  reward.syncToMemory();
  EXPECT_EQ(p.serverAchieveDatas.at(4)->completed, RoundState::Collected);
  EXPECT_EQ(p.money, money + 500) << "the reward group of the achievement's table row";
  // A second reward is refused.
  GetAchieveRewardWrapper again;
  again.achieveId = 4;
  // Sent without send(), since a refusal is expected; giveUp() waits for it and ends the request.
  again.async();
  giveUp();
  EXPECT_EQ(again.errorCode, 403);

  // Entering again: the state was kept in the account's file.
  auto back = std::make_shared<PlayerData>();
  ASSERT_TRUE(send(*back));
  EXPECT_EQ(back->diamond, 30);
  EXPECT_EQ(back->money, money + 500);
  EXPECT_EQ(back->isNewPlayer, 0);
  ASSERT_EQ(back->advRoundDatas.size(), 1u);
}

// Runs all cases on one login. The bad token has to stay last, because it overwrites the token and
// nothing restores it.
TEST_F(LoopbackTest, BadRequestsGetServerErrorCodes) {
  login();
  struct Case {
    const char* name;
    std::function<std::shared_ptr<NSAsyncNetEntity>()> make;
    std::function<void()> before;
    int code;
  };
  // One added character makes a key that surely differs from the account's own.
  auto otherKey = holder_.user->cuid + "0";
  const Case cases[] = {
      {"malformed body",
       [] {
         auto r = std::make_shared<UpdateUserData>();
         r->version = "";
         return r;
       },
       {},
       400},
      {"another account's data",
       [otherKey] {
         auto r = std::make_shared<GetAccountDevInfo>();
         r->cuid = otherKey;
         return r;
       },
       {},
       2305},  // a refusal coded in the status-code file
      {"unknown route",
       [] {
         auto r = std::make_shared<GetEnergyWrapper>();
         r->route = "game.playerHandler.noSuchRoute";
         return r;
       },
       {},
       404},
      {"bad token", [] { return std::make_shared<GetEnergyWrapper>(); }, [this] { holder_.user->tk = "forged.token"; },
       604},
  };
  for (const Case& c : cases) {
    // giveUp() waits for a non-empty list, so a code left from the previous case would satisfy it
    // too early.
    codes_.clear();
    // Empty for the cases without preparation, and calling an empty std::function would throw.
    if (c.before) c.before();
    auto r = c.make();
    r->async();
    giveUp();
    // Comparing the whole list also proves that the failure was reported once, not repeatedly.
    EXPECT_EQ(codes_, std::vector<int>{c.code}) << c.name;
    EXPECT_EQ(r->errorCode, c.code) << c.name;
  }
}

// With HTTP the port is part of the address text and the port argument is 0. There is no wait for
// a gate here; the first record is sent at once.
TEST_F(LoopbackTest, HttpVariantCarriesTheSameRequests) {
  manager_->setUseConnectType(ConnectType::Http);
  manager_->ConnectGate("127.0.0.1:" + std::to_string(server_->http), 0);
  VisterData visitor;
  visitor.userIMEI = holder_.deviceIdentifier;
  visitor.channelId = "1001";
  ASSERT_TRUE(send(visitor)) << (codes_.empty() ? 0 : codes_[0]);
  EXPECT_FALSE(visitor.hasServerError());
  EXPECT_FALSE(visitor.cuid.empty());
  GetEnergyWrapper energy;  // no login record: refused
  energy.async();
  ASSERT_TRUE(until([&] { return manager_->isError(); }));
  // The visitor request must not have added a code, so the list holds the refusal alone.
  EXPECT_EQ(codes_, std::vector<int>{604});
}

// Nothing listens on the port, so connecting itself fails and gives 475. A connection lost after
// it was made gives 476.
TEST_F(LoopbackTest, RefusedConnectionReports475) {
  nettest::UnlistenedPort closed;
  manager_->ConnectGate("127.0.0.1", closed.port());
  ASSERT_TRUE(until([&] { return !codes_.empty(); }));
  EXPECT_EQ(codes_, std::vector<int>{475});
  EXPECT_FALSE(manager_->isConnectGateOK());
}

// Scripted servers: a handshake that never comes back, a kick after the request, a refused handshake.
TEST_F(LoopbackTest, SilentServerLeavesTheRequestToTheBusyTimeOut) {
  // Atomic, because the server handler counts while the test goes on stepping frames.
  std::atomic<int> handshakes{0};
  auto silent = [&](nettest::ScriptedPomeloServer::Peer& peer) {
    // Takes the client's handshake and leaves it unanswered, holding the connection open so that
    // the client sees silence and not a disconnect.
    if (peer.read()) ++handshakes;
    peer.waitClosed(std::chrono::seconds(8));
  };
  nettest::ScriptedPomeloServer first(silent), second(silent);
  manager_->ConnectGate("127.0.0.1", first.port());
  ASSERT_TRUE(until([&] { return handshakes == 1; }));
  // 20 frames of 0.02 s are 0.4 s of game time, in which the client must neither give up nor
  // report an error.
  engine_.runFrames(20, 0.02f);
  EXPECT_TRUE(manager_->busy());
  EXPECT_TRUE(codes_.empty());
  // What the busy time-out does: ask again (the gate placeholder goes to the gate).
  manager_->ConnectGate("127.0.0.1", second.port());
  ASSERT_TRUE(until([&] { return handshakes == 2; }));
}

TEST_F(LoopbackTest, KickAndRefusedHandshakeReport476AtOnce) {
  using engine::PomeloPackageType;
  // Declared before both servers, which capture it by reference, so it outlives them.
  auto handshake = [](nettest::ScriptedPomeloServer::Peer& peer, int code) {
    peer.need();
    peer.writeJson(PomeloPackageType::Handshake, {{"code", code}, {"sys", {{"heartbeat", 0}}}});
  };
  // The order follows the protocol: handshake, acknowledgement, then the query. The kick comes
  // while the query waits for its answer, so it has to be reported as the failure of that request.
  nettest::ScriptedPomeloServer kicker([&](nettest::ScriptedPomeloServer::Peer& peer) {
    handshake(peer, 200);
    peer.need();  // acknowledgement
    peer.need();  // the gate query
    peer.writeJson(PomeloPackageType::Kick, {{"reason", "kick"}});
    peer.waitClosed();
  });
  manager_->ConnectGate("127.0.0.1", kicker.port());
  ASSERT_TRUE(until([&] { return !codes_.empty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(codes_, std::vector<int>{476});

  // Without this the next wait would end at once on the kick's 476.
  codes_.clear();
  nettest::ScriptedPomeloServer refuser([&](nettest::ScriptedPomeloServer::Peer& peer) {
    // The connection is made, but the handshake is answered with 500. The client reports it as a
    // lost connection, 476, not as a failed connect or with the server's 500.
    handshake(peer, 500);
    peer.waitClosed();
  });
  manager_->ResendMessage();  // re-queries the gate (no connector known): point it at the refuser
  manager_->ConnectGate("127.0.0.1", refuser.port());
  ASSERT_TRUE(until([&] { return !codes_.empty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(codes_, std::vector<int>{476});
}

}  // namespace
