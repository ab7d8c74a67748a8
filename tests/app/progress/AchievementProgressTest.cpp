// Achievement steps counted locally, the notification reached once, and the
// upload of deltas that never makes the server count a step twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/net/AchieveRoutes.h"
#include "app/net/NSNetApplication.h"
#include "app/net/PlayerData.h"
#include "app/progress/AchievementProgress.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/progress/ScriptedGameServer.h"

namespace {

namespace fs = std::filesystem;
using AchievementProgress::Step;
using nlohmann::json;
using progresstest::ScriptedGameServer;
using progresstest::ScriptedReply;

// Has no behaviour of its own; it is there because a task needs a component to run on.
class Host : public engine::Component {};

class AchievementProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. SetUp
    // still empties it, since an earlier run that ended early may have left files under the same
    // id.
    dir_ = fs::temp_directory_path() / ("progress-achieve-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    // The device identifier the client sends lives in the test's own folder too.
    engine::Paths::setDataDir(dir_.string());
    engine::Device::reset();
    store_ = std::make_unique<engine::PreferenceStore>(dir_.string());
    holder_.playerData = std::make_shared<PlayerData>();
    NSNetApplication::setCurrent(&holder_);
    host_ = engine::SceneObject::create("host")->addComponent<Host>();
  }
  void TearDown() override {
    store_.reset();  // writes what was saved before the folder goes
    engine::Paths::reset();
    engine::Device::reset();
    NSNetApplication::setCurrent(nullptr);
    fs::remove_all(dir_);
  }
  PlayerData& player() { return *holder_.playerData; }
  // Puts an entry straight into the server's side of the player data, as a merged reply would,
  // without any local counting.
  void serverHas(int key, RoundState state) {
    auto d = std::make_shared<AchievementData>();
    d->achieveId = key;
    d->completed = state;
    player().serverAchieveDatas[key] = d;
  }
  // Starts an upload with the three things it leaves to its caller: the busy flag doing_, a maker
  // that turns a key and its pending steps into a request, and a save that writes the local record
  // to the device. The outcome is optional and receives the error code.
  engine::TaskHandle startUpload(std::shared_ptr<UploadOutcome> outcome = nullptr) {
    return host_->startTask(AchievementProgress::upload(
        holder_.playerData, doing_, host_,
        [](int id, int progress) {
          auto r = std::make_shared<UpdateAchieveDataWrapper>();
          r->achieveId = id;
          r->progress = progress;
          return r;
        },
        [this] { AchievementProgress::save(player(), *store_, key); }, outcome));
  }
  // Reduces the local entries to key and pending steps, so a test can compare the whole record in
  // one go.
  std::map<int, int> progressByKey() {
    std::map<int, int> m;
    for (auto& [k, e] : player().localAchieveDatas) m[k] = e->progress;
    return m;
  }

  static constexpr const char* key = "achieveDatas_1_2_3";
  engine::Engine engine_;
  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  NSNetApplicationHolder holder_;
  Host* host_ = nullptr;
  // Shared by the uploads of one test: while it is set a further start is refused, and it has to
  // be cleared after a failure too.
  bool doing_ = false;
  engine::LogCapture log_;
};

TEST_F(AchievementProgressTest, TheGoalIsReachedOnceAndLaterStepsStillCount) {
  // With a goal of 3 the steps give 1, 2, 3 and 4. The third reports Reached, and the fourth
  // counts on without reporting it again.
  const Step want[] = {Step::Counted, Step::Counted, Step::Reached, Step::Counted};
  for (Step w : want) EXPECT_EQ(AchievementProgress::count(player(), 5, 3), w);
  EXPECT_EQ(player().localAchieveDatas[5]->progress, 4);
  EXPECT_EQ(player().localAchieveDatas[5]->completed, RoundState::PassedNotCollect);
}

TEST_F(AchievementProgressTest, KeysTheServerCompletedAreNotCountedAndKeysWithoutARowAreLogged) {
  serverHas(7, RoundState::Collected);
  serverHas(8, RoundState::PassedNotCollect);
  serverHas(9, RoundState::NotPass);
  EXPECT_EQ(AchievementProgress::count(player(), 7, 1), Step::Ignored);
  EXPECT_EQ(AchievementProgress::count(player(), 8, 1), Step::Ignored);
  // NotPass on the server does not block counting, and with a goal of 1 the first step already
  // reaches it.
  EXPECT_EQ(AchievementProgress::count(player(), 9, 1), Step::Reached);
  EXPECT_EQ(AchievementProgress::count(player(), 99, std::nullopt), Step::NoGoal);
  // The ignored keys 7 and 8 leave no local entry, while key 99 keeps its step although it has no
  // goal.
  EXPECT_EQ(progressByKey(), (std::map<int, int>{{9, 1}, {99, 1}}));
  EXPECT_TRUE(log_.contains("achievement 99 has no Achievements row", engine::LogLevel::Error));
}

TEST_F(AchievementProgressTest, TheLocalRecordRoundTripsAndDamageReadsAsEmpty) {
  AchievementProgress::count(player(), 2, 5);
  AchievementProgress::count(player(), 2, 5);
  AchievementProgress::count(player(), 11, 1);
  AchievementProgress::save(player(), *store_, key);
  // Key 2 stands at 2 of 5 and is written as 0; key 11 reached its goal of 1 and is written as 1.
  // The exact text is compared, so the field order matters.
  EXPECT_EQ(store_->getString(key), R"({"achieveDatas":[{"achieveId":2,"progress":2,"completed":0},)"
                                    R"({"achieveId":11,"progress":1,"completed":1}]})");
  player().localAchieveDatas.clear();
  AchievementProgress::load(player(), *store_, key);
  EXPECT_EQ(progressByKey(), (std::map<int, int>{{2, 2}, {11, 1}}));
  // This is valid JSON but not the object load expects. The map held two entries before, so load
  // must clear it and not merely add nothing.
  store_->setString(key, "[]");
  AchievementProgress::load(player(), *store_, key);
  EXPECT_TRUE(player().localAchieveDatas.empty());
}

TEST_F(AchievementProgressTest, AFailedUploadDropsOnlyWhatTheServerTookAndResendsNoAcceptedDelta) {
  for (int k : {1, 2, 3}) AchievementProgress::count(player(), k, 10);
  AchievementProgress::count(player(), 2, 10);
  std::map<int, int> serverCount;
  int calls = 0;
  ScriptedGameServer server([&](const std::string&, const json& body) {
    // The keys go up in ascending order, one request each: key 1 is taken, key 2 gets the 500 and
    // key 3 is not sent. The counter runs on, so the later upload meets no further failure.
    if (++calls == 2) return ScriptedReply{500, {}};
    const int id = body["achieveId"];
    // Adds deltas, so a step sent twice would show: key 1 would read 2 at the end.
    serverCount[id] += body["progress"].get<int>();
    return ScriptedReply{200,
                         {{"achieveDatas", {{{"achieveId", id}, {"progress", serverCount[id]}, {"completed", 0}}}}}};
  });
  auto outcome = std::make_shared<UploadOutcome>();
  auto task = startUpload(outcome);
  ASSERT_TRUE(engine_.runUntil([&] { return task.done(); }, 600, 0.02f));
  EXPECT_EQ(outcome->errorCode, 500);
  EXPECT_EQ(server.requests().size(), 2u);
  // Key 1 was taken and left at once, on the device too; keys 2 and 3 wait.
  EXPECT_EQ(progressByKey(), (std::map<int, int>{{2, 2}, {3, 1}}));
  EXPECT_EQ(store_->getString(key), R"({"achieveDatas":[{"achieveId":2,"progress":2,"completed":0},)"
                                    R"({"achieveId":3,"progress":1,"completed":0}]})");
  EXPECT_EQ(player().serverAchieveDatas.count(1), 1u);
  // Left set, the flag would make the next startUpload end at once without sending anything.
  EXPECT_FALSE(doing_);

  // The next upload (after a restart: read back from the device) sends only the rest.
  player().localAchieveDatas.clear();
  AchievementProgress::load(player(), *store_, key);
  auto again = startUpload();
  ASSERT_TRUE(engine_.runUntil([&] { return again.done(); }, 600, 0.02f));
  EXPECT_EQ(serverCount, (std::map<int, int>{{1, 1}, {2, 2}, {3, 1}}));
  EXPECT_TRUE(player().localAchieveDatas.empty());
  EXPECT_EQ(store_->getString(key), R"({"achieveDatas":[]})");
}

TEST_F(AchievementProgressTest, StepsCountedWhileARequestIsOnItsWayStayForTheNextUpload) {
  AchievementProgress::count(player(), 4, 10);
  ScriptedGameServer server([&](const std::string&, const json&) {
    // Runs after the request was built with progress 1, so the local count becomes 2 while 1 is on
    // its way.
    AchievementProgress::count(player(), 4, 10);  // the board counts on while the reply travels
    return ScriptedReply{};
  });
  auto task = startUpload();
  auto second = startUpload();  // refused by the busy flag
  // The refused task is already done before the engine has run a frame.
  EXPECT_TRUE(second.done());
  ASSERT_TRUE(engine_.runUntil([&] { return task.done(); }, 600, 0.02f));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, json({{"achieveId", 4}, {"progress", 1}}));
  // The accepted delta is subtracted and the entry not simply erased: 2 counted less 1 sent leaves
  // 1.
  EXPECT_EQ(progressByKey(), (std::map<int, int>{{4, 1}}));
}

TEST_F(AchievementProgressTest, TheRedPointFollowsRewardsWaitingOnTheServer) {
  // A collected reward has nothing left to fetch, so the point stays off until an entry is passed
  // but not yet collected.
  serverHas(1, RoundState::Collected);
  EXPECT_FALSE(AchievementProgress::hasRewardWaiting(player()));
  serverHas(2, RoundState::PassedNotCollect);
  EXPECT_TRUE(AchievementProgress::hasRewardWaiting(player()));
}

}  // namespace
