// Pending results sent one request each against a scripted server: what is
// marked sent, what stays pending after a refusal, what a restarted client
// reads back from the device and sends, and the busy flag of the task.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>

#include "app/net/ActivityRoutes.h"
#include "app/net/NSNetApplication.h"
#include "app/net/PlayerData.h"
#include "app/progress/ProgressRecords.h"
#include "app/progress/ScoreUpload.h"
#include "app/records/LocalRecords.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/progress/ScriptedGameServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using progresstest::ScriptedGameServer;
using progresstest::ScriptedReply;

using Sent = SendArcadeState;
using Score = ArcadeRankData;
using ScoreList = std::list<std::shared_ptr<Score>>;

// Has no behaviour of its own; it only gives the upload tasks a component to run on.
class UploadHost : public engine::Component {};

// Pending by default, so a plain score(x) is an entry the upload should send.
std::shared_ptr<Score> score(float s, Sent state = Sent::No) {
  auto e = std::make_shared<Score>();
  e->score = s;
  e->scoreTime = NSDateTime::fromParts(2019, 3, 5, 7, 4, 9);
  e->sendArcadeState = state;
  return e;
}

// Drives ScoreUpload and ProgressRecords directly, without the application object. The fixture
// supplies what they need: a store in a private folder, a current network holder with a player
// record, a host for the tasks and the busy flag.
class PendingUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("progress-upload-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same name may have left, so no old record is read as
    // pending.
    fs::remove_all(dir_);
    // The device identifier the client sends lives in the test's own folder too.
    engine::Paths::setDataDir(dir_.string());
    engine::Device::reset();
    fs::create_directories(dir_);
    store_ = std::make_unique<engine::PreferenceStore>(dir_.string());
    holder_.playerData = std::make_shared<PlayerData>();
    // The holder is a member of the fixture, so TearDown sets the current one back to null before
    // the holder is destroyed.
    NSNetApplication::setCurrent(&holder_);
    host_ = engine::SceneObject::create("host")->addComponent<UploadHost>();
  }
  void TearDown() override {
    store_.reset();  // writes what was saved before the folder goes
    engine::Paths::reset();
    engine::Device::reset();
    NSNetApplication::setCurrent(nullptr);
    fs::remove_all(dir_);
  }

  // Starts the arcade upload over `list` and runs frames until it has ended.
  std::shared_ptr<UploadOutcome> upload(ScoreList& list) {
    auto outcome = std::make_shared<UploadOutcome>();
    // The task keeps references to doing_ and list, so both must outlive it. That holds here
    // because the function waits for the task before returning to the caller who owns the list.
    auto task = host_->startTask(ScoreUpload::uploadScores<Score>(
        doing_, host_, [&list]() { return &list; },
        [](Score& e) {
          auto r = std::make_shared<FinishActivityArcadeWrapper>();
          r->score = e.score;
          r->scoreTime = ProgressRecords::timeFormatToString(e.scoreTime);
          return r;
        },
        [this, &list] { ProgressRecords::saveArcade(*store_, key, list); }, outcome));
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(engine_.runUntil([&] { return task.done(); }, 600, 0.02f));
    return outcome;
  }

  // Reads through the current store_ and expects a record to be there; text that is not JSON makes
  // parse throw.
  json stored() const { return json::parse(store_->getString(key)); }

  static constexpr const char* key = "activityArcadeRankData_1_2_3";
  engine::Engine engine_;
  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  NSNetApplicationHolder holder_;
  UploadHost* host_ = nullptr;
  // Passed by reference to every upload of a test, so a second start sees that the first is still
  // running.
  bool doing_ = false;
};

TEST_F(PendingUploadTest, EveryPendingEntryIsSentInOrderAndLeavesTheDevice) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  // The first entry is already marked OK and must produce no request.
  ScoreList list = {score(10, Sent::OK), score(20), score(30)};
  auto outcome = upload(list);

  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].route, "game.activityHandler.finishActivityArcade");
  EXPECT_EQ(server.requests()[0].body, json({{"score", 20.0}, {"scoreTime", "2019-3-5 7:4:9"}}));
  EXPECT_EQ(server.requests()[1].body["score"], 30.0);
  EXPECT_EQ(outcome->accepted, 2);
  // Accepted entries stay in the list in memory and are only marked; it is the stored record that
  // leaves them out.
  for (const auto& e : list) EXPECT_EQ(e->sendArcadeState, Sent::OK);
  EXPECT_EQ(stored(), json({{"activityArcadeRankData", json::array()}}));
  EXPECT_FALSE(doing_);
}

TEST_F(PendingUploadTest, ARefusalStopsTheWalkAndKeepsThatEntryAndTheRestPending) {
  int calls = 0;
  ScriptedGameServer server([&](const std::string&, const json&) {
    // Counts requests, so the second one is refused whatever it contains.
    return ++calls == 2 ? ScriptedReply{500, {}} : ScriptedReply{};
  });
  ScoreList list = {score(1), score(2), score(3)};
  auto outcome = upload(list);

  EXPECT_EQ(server.requests().size(), 2u);  // the third is not tried after the refusal
  EXPECT_EQ(outcome->errorCode, 500);
  std::vector<Sent> states;
  for (const auto& e : list) states.push_back(e->sendArcadeState);
  // Only the accepted entry is marked. The refused one keeps its state just like the one never
  // tried, so a later upload picks up both.
  EXPECT_EQ(states, (std::vector<Sent>{Sent::OK, Sent::No, Sent::No}));
  const json kept = stored()["activityArcadeRankData"];
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]["score"], 2.0);
  EXPECT_EQ(kept[1]["score"], 3.0);
  EXPECT_FALSE(doing_);  // released after the error too
}

TEST_F(PendingUploadTest, ARestartedClientReadsThePendingListBackAndSendsOnlyWhatWasRefused) {
  std::vector<float> taken;
  bool refuse = true;
  ScriptedGameServer server([&](const std::string&, const json& body) {
    // Refuses score 2 while the flag is set, and taken records accepted scores only.
    if (refuse && body["score"] == 2.0) return ScriptedReply{603, {}};
    taken.push_back(body["score"].get<float>());
    return ScriptedReply{};
  });
  {
    // The list lives only in this block, so afterwards the pending scores exist solely in the
    // stored record.
    ScoreList list = {score(1), score(2), score(3)};
    upload(list);
  }
  // The application closes; the next start reads the record written after the refusal.
  store_ = std::make_unique<engine::PreferenceStore>(dir_.string());
  ScoreList reloaded;
  ProgressRecords::loadArcade(*store_, key, reloaded);
  ASSERT_EQ(reloaded.size(), 2u);
  // The time survives being written and read back, so the later upload can report the original
  // moment of the score.
  EXPECT_EQ(reloaded.front()->scoreTime, NSDateTime::fromParts(2019, 3, 5, 7, 4, 9));

  refuse = false;
  upload(reloaded);
  // The first upload gives 1, the second 2 and 3; an accepted score read back from the record
  // would appear twice.
  EXPECT_EQ(taken, (std::vector<float>{1, 2, 3}));  // each score taken exactly once
  EXPECT_EQ(stored()["activityArcadeRankData"].size(), 0u);
}

TEST_F(PendingUploadTest, ASecondStartWhileTheFirstRunsDoesNothing) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  ScoreList list = {score(1), score(2)};
  // Started by hand because upload() would wait for the end, and this test needs the first task
  // still running.
  auto first = host_->startTask(ScoreUpload::uploadScores<Score>(
      doing_, host_, [&list]() { return &list; },
      [](Score& e) {
        auto r = std::make_shared<FinishActivityArcadeWrapper>();
        r->score = e.score;
        return r;
      },
      [] {}));
  // Already raised before any frame has run, so there is no gap in which a second start could slip
  // through.
  EXPECT_TRUE(doing_);
  ScoreList other = {score(9)};
  auto outcome = upload(other);  // refused at once by the flag
  // The refused start ends without sending, and the first task is left to finish its own two
  // requests.
  EXPECT_EQ(outcome->sent, 0);
  // The first task refers to list and doing_, so it has to end before the test leaves their scope.
  EXPECT_TRUE(engine_.runUntil([&] { return first.done(); }, 600, 0.02f));
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(other.front()->sendArcadeState, Sent::No);
  EXPECT_FALSE(doing_);
}

TEST_F(PendingUploadTest, NoListForTheTypeWritesAnEmptyRecordAndEnds) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  // The return type is spelled out because a bare nullptr would not give the lambda a list pointer
  // type. With no list, no request is built, so the builder may return null.
  auto task = host_->startTask(ScoreUpload::uploadScores<Score>(
      doing_, host_, []() -> ScoreList* { return nullptr; }, [](Score&) { return nullptr; },
      [this] { ProgressRecords::saveRanks<Score>(*store_, "SingleLocalRankData_Classic_1_2_3", nullptr, true); }));
  // Done without a single frame: there is nothing to wait for.
  EXPECT_TRUE(task.done());
  // The save step still runs when there is no list, so the device holds a valid empty record.
  EXPECT_EQ(store_->getString("SingleLocalRankData_Classic_1_2_3"), R"({"rankDatas":[]})");
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(doing_);
}

}  // namespace
