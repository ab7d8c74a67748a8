// The application object's results, uploads and achievements with the real
// request records, against a scripted server: what each upload sends, what is
// kept on the device after a refusal, what a restarted client reads back, and
// the "Doing" flags.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "app/records/Achievements.h"
#include "app/records/LocalRecords.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/progress/ScriptedGameServer.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace {

using nlohmann::json;
using progresstest::ScriptedGameServer;
using progresstest::ScriptedReply;

// Builds one arcade result that is still pending unless told otherwise. Month, day, hour, minute
// and second are single digits, so the upload bodies that expect "2019-3-5 7:4:9" also check that
// nothing is zero-padded.
std::shared_ptr<ArcadeRankData> arcade(float score, SendArcadeState sent = SendArcadeState::No) {
  auto e = std::make_shared<ArcadeRankData>();
  e->score = score;
  e->scoreTime = NSDateTime::fromParts(2019, 3, 5, 7, 4, 9);
  e->sendArcadeState = sent;
  return e;
}

// Serves both the challenge and the single-player entry types, which share these fields. The
// player name is filled in although the expected upload body has no such field, so the exact body
// comparison would fail if it were sent.
template <class T>
std::shared_ptr<T> ranked(int round, float score, SendArcadeState sent = SendArcadeState::No) {
  auto e = std::make_shared<T>();
  e->round = round;
  e->roundType = 1;
  e->score = score;
  e->player = "p";
  e->scoreTime = NSDateTime::fromParts(2020, 12, 1, 10, 0, 5);
  e->sendArcadeState = sent;
  return e;
}

// Every test starts with an application object that has entered the game. The tests change its
// records directly, let the engine run frames while the scripted server answers, and then compare
// memory, the stored text and the received requests.
class GameManagerProgressTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Must come before enterAs, which writes through gm_.
    gm_ = startedGameManager();
    enterAs(7);
  }
  // What entering the game leaves: a login record and a fresh player record.
  void enterAs(int accountId) {
    // Both records are replaced, not cleared, so references taken into the old player record do
    // not survive this call.
    gm_->user = std::make_shared<LoginUserData>();
    gm_->user->areaId = 1;
    gm_->user->accountId = accountId;
    gm_->user->tk = "token";
    gm_->playerData = std::make_shared<PlayerData>();
  }
  // The application closes and starts again: the store is read from disk, the records reloaded.
  void restart() {
    // Dropping the shared store first makes the loads below read what really reached the disk. The
    // application object itself stays, so its "Doing" flags keep their values. Local round data is
    // not reloaded here; tests that need it call loadLocalRoundData themselves.
    engine::PreferenceStore::resetShared();
    // The account id is passed by value, so it is read before enterAs replaces the user record.
    // Keeping the same id keeps the same storage keys.
    enterAs(gm_->user->accountId);
    gm_->loadActivityArcadeRankData();
    gm_->loadLocalAchieveData();
    // Each type has two separate lists, challenge and single-player, under different keys, so both
    // loaders run for every type.
    for (auto t : {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade}) {
      gm_->loadSingleLocalRankData(t);
      gm_->loadSingleGameLocalRankData(t);
    }
  }
  // Gives false if the task has not ended within the frame limit, so a stuck upload fails the test
  // instead of hanging it.
  bool run(engine::TaskHandle task) {
    return engine_->runUntil([&] { return task.done(); }, 600, 0.02f);
  }
  // A missing record comes back as null, which differs from a record holding an empty list.
  // Comparing with the whole object, not just a size, tells the two apart. Text that is not JSON
  // makes parse throw.
  json disk(const std::string& key) {
    const std::string text = onDisk(key);
    return text.empty() ? json() : json::parse(text);
  }
  std::string account() const { return gm_->getServerUniqueId(); }
  // States come in list order, so a test can see exactly where the upload stopped.
  std::vector<SendArcadeState> arcadeStates() const {
    std::vector<SendArcadeState> v;
    for (auto& e : gm_->playerData->activityArcadeRankDatas) v.push_back(e->sendArcadeState);
    return v;
  }
  // Copies into a std::map, which sorts by key, so comparisons made through this helper ignore the
  // order of the entries. The last test checks that order separately.
  std::map<int, int> localProgress() const {
    std::map<int, int> m;
    for (auto& [k, e] : gm_->playerData->localAchieveDatas) m[k] = e->progress;
    return m;
  }
  // Counts every achievement notification requested so far, not just new ones; the comparison adds
  // 1 or 0 per request.
  int notifications() const {
    int n = 0;
    for (auto& r : gm_->boardRequests()) n += r.typeName == "BoardAchievementNotify";
    return n;
  }
  GameManager* gm_ = nullptr;
};

TEST_F(GameManagerProgressTest, TheTimeTextHasNoLeadingZeros) {
  EXPECT_EQ(GameManager::timeFormatToString(NSDateTime::fromParts(2019, 3, 5, 7, 4, 9)), "2019-3-5 7:4:9");
}

// Follows three entries, one of them already sent, through saving, sending and the final record.
TEST_F(GameManagerProgressTest, ArcadeScoresAreSentOneByOneAndLeaveTheDevice) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  auto& list = gm_->playerData->activityArcadeRankDatas;
  list = {arcade(10, SendArcadeState::OK), arcade(20), arcade(30)};
  // Saving filters out entries marked OK: three in memory, two on the device.
  gm_->saveActivityArcadeRankData();
  EXPECT_EQ(disk("activityArcadeRankData_" + account())["activityArcadeRankData"].size(), 2u);

  auto task = gm_->startTask(gm_->saveActivityArcadeRankDataToServer());
  // No frame has run yet, so the task must raise its flag inside startTask, before its first wait.
  // That is what lets the next start be refused.
  EXPECT_TRUE(gm_->saveActivityArcadeRankDataToServerDoing);
  auto second = gm_->startTask(gm_->saveActivityArcadeRankDataToServer());  // refused by the flag
  EXPECT_TRUE(second.done());
  ASSERT_TRUE(run(task));

  // Two requests show both that the entry already marked OK was skipped and that the refused
  // second start sent nothing.
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].route, "game.activityHandler.finishActivityArcade");
  EXPECT_EQ(server.requests()[0].body, json({{"score", 20.0}, {"scoreTime", "2019-3-5 7:4:9"}}));
  EXPECT_EQ(server.requests()[1].body["score"], 30.0);
  // The record is rewritten with an empty list rather than removed.
  EXPECT_EQ(disk("activityArcadeRankData_" + account()), json({{"activityArcadeRankData", json::array()}}));
  EXPECT_FALSE(gm_->saveActivityArcadeRankDataToServerDoing);
}

TEST_F(GameManagerProgressTest, ARefusalKeepsThatScoreAndTheRestUntilARestartedClientSendsThem) {
  std::vector<double> taken;
  bool refuse = true;
  ScriptedGameServer server([&](const std::string&, const json& body) {
    // Only score 2 is refused, and refused scores are not added to taken. Both variables are
    // captured by reference, so clearing refuse later changes the answers of the same server.
    if (refuse && body["score"] == 2.0) return ScriptedReply{500, {}};
    taken.push_back(body["score"].get<double>());
    return ScriptedReply{};
  });
  gm_->playerData->activityArcadeRankDatas = {arcade(1), arcade(2), arcade(3)};
  gm_->saveActivityArcadeRankData();
  ASSERT_TRUE(run(gm_->startTask(gm_->saveActivityArcadeRankDataToServer())));
  EXPECT_EQ(server.requests().size(), 2u);  // nothing after the refusal
  EXPECT_EQ(arcadeStates(),
            (std::vector<SendArcadeState>{SendArcadeState::OK, SendArcadeState::No, SendArcadeState::No}));
  // Score 1 was accepted and has left the device, while the refused 2 and the untried 3 are still
  // stored.
  EXPECT_EQ(disk("activityArcadeRankData_" + account())["activityArcadeRankData"].size(), 2u);
  EXPECT_FALSE(gm_->saveActivityArcadeRankDataToServerDoing);

  // Memory is thrown away here, so the two entries found next can only come from the stored
  // record.
  restart();
  ASSERT_EQ(gm_->playerData->activityArcadeRankDatas.size(), 2u);
  refuse = false;
  ASSERT_TRUE(run(gm_->startTask(gm_->saveActivityArcadeRankDataToServer())));
  // The first run took 1 and the second took 2 and 3. Had the accepted score stayed in the record,
  // the list would read 1, 1, 2, 3.
  EXPECT_EQ(taken, (std::vector<double>{1, 2, 3}));  // each score taken exactly once
  EXPECT_EQ(disk("activityArcadeRankData_" + account())["activityArcadeRankData"].size(), 0u);
}

TEST_F(GameManagerProgressTest, ChallengeAndSinglePlayerScoresWriteTheirOwnRecords) {
  ScriptedGameServer server([](const std::string& route, const json& body) {
    // The route is tested first, so "round" is read only from bodies of the single-player route.
    // Round 2 there is refused; everything else is accepted.
    return route == "game.activityHandler.finishSingleGameRound" && body["round"] == 2 ? ScriptedReply{603, {}}
                                                                                       : ScriptedReply{};
  });
  // No challenge list for the type: an empty record, no request.
  ASSERT_TRUE(run(gm_->startTask(gm_->saveActivityChallengeRoundRankDataToServer(SingleRoundType::Survival))));
  EXPECT_EQ(onDisk("SingleLocalRankData_Survival_" + account()), R"({"rankDatas":[]})");
  EXPECT_TRUE(server.requests().empty());

  // For challenge scores an accepted entry drops out of the record, which ends as an empty list.
  gm_->playerData->rankDatas[SingleRoundType::Classic] = {ranked<ChallengeRoundRankData>(4, 50.f)};
  ASSERT_TRUE(run(gm_->startTask(gm_->saveActivityChallengeRoundRankDataToServer(SingleRoundType::Classic))));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body,
            json({{"round", 4}, {"roundType", 1}, {"score", 50.0}, {"scoreTime", "2020-12-1 10:0:5"}}));
  EXPECT_EQ(onDisk("SingleLocalRankData_Classic_" + account()), R"({"rankDatas":[]})");

  // The single-player list is the local score list: written whole, sent entries included.
  gm_->playerData->singleRankDatas[SingleRoundType::Arcade] = {ranked<SingleRoundRankData>(1, 9.f, SendArcadeState::OK),
                                                               ranked<SingleRoundRankData>(2, 8.f),
                                                               ranked<SingleRoundRankData>(3, 7.f)};
  // Round 1 is already marked OK, so the walk starts at round 2 and ends at its refusal.
  ASSERT_TRUE(run(gm_->startTask(gm_->saveSingleRoundRankDataToServer(SingleRoundType::Arcade))));
  // The count includes the earlier challenge request: one for that plus one for round 2.
  EXPECT_EQ(server.requests().size(), 2u);  // round 2 refused, round 3 not tried
  const json kept = disk("saveSingleGameLocalRankData_Arcade_" + account())["rankDatas"];
  ASSERT_EQ(kept.size(), 3u);
  // Unsent entries are stored with state 0. The refused round 2 and the untried round 3 must both
  // keep it, or a later start would not send them.
  EXPECT_EQ(kept[1]["sendArcadeState"], 0);
  EXPECT_EQ(kept[2]["sendArcadeState"], 0);
  EXPECT_FALSE(gm_->saveSingleRoundRankDataToServerDoing);
  EXPECT_FALSE(gm_->saveActivityChallengeRoundRankDataToServerDoing);
}

TEST_F(GameManagerProgressTest, PuzzleStarsAndPlayerInfoAreSentAndTheInfoReplyIsCopied) {
  ScriptedGameServer server([](const std::string& route, const json&) {
    if (route == "game.playerHandler.updatePlayerInfo") return ScriptedReply{200, {{"money", 77}, {"borderId", 3}}};
    return ScriptedReply{};
  });
  // Stars 1, 3 and 2 for rounds 0, 1 and 2. The expected text "3,2" holds the stars of rounds 1
  // and 2 in order; round 0 is stored with the others but not sent.
  for (auto [round, star] : {std::pair{0, 1}, {1, 3}, {2, 2}}) {
    auto r = std::make_shared<RoundData>();
    r->round = round;
    r->star = star;
    gm_->playerData->puzzleRoundDatas[round] = r;
  }
  gm_->savePuzzleRoundData(true);
  EXPECT_EQ(disk("puzzleRoundDatas_" + account())["puzzleRoundDatas"].size(), 3u);
  // savePuzzleRoundData hands back no task, so the test waits for the flag to drop. This relies on
  // the flag being up before the call returns; otherwise the wait would end at once with no
  // request made.
  ASSERT_TRUE(engine_->runUntil([&] { return !gm_->savePuzzleRoundDataToServerDoing; }, 600, 0.02f));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, json({{"starStr", "3,2"}}));

  // A reference into the live record, so the values copied from the reply show up in p at the end.
  PlayerData& p = *gm_->playerData;
  p.borderId = 2;
  p.badgeId = 4;
  p.puzzleRound = 2;
  p.puzzleStars = 5;
  p.totalMatches = 11;
  p.totalPlayingDuration = 60;
  p.singleScore = 12.5f;
  gm_->savePlayerData();
  gm_->savePlayerData();  // sent once more when the first send ends
  ASSERT_TRUE(engine_->runUntil([&] { return !gm_->savePlayerDataToServerDoing; }, 600, 0.02f));
  // One puzzle request plus two for the player info.
  ASSERT_EQ(server.requests().size(), 3u);
  // The repeat still carries localBorderId 2, although the server's reply gives border 3.
  EXPECT_EQ(server.requests()[2].body, server.requests()[1].body);
  EXPECT_EQ(server.requests()[1].body, json({{"localBorderId", 2},
                                             {"localBadgeId", 4},
                                             {"localPuzzleRound", 2},
                                             {"localPuzzleStars", 5},
                                             {"localTotalMatches", 11},
                                             {"localTotalPlayingDuration", 60},
                                             {"localSingleScore", 12.5}}));
  // The money was never set by the test, so 77 can only come from the reply; the border goes from
  // the local 2 to the server's 3.
  EXPECT_EQ(p.money, 77);
  EXPECT_EQ(p.borderId, 3);
}

TEST_F(GameManagerProgressTest, AchievementsCountKeepAndNotifyOnce) {
  // Row 1 of the table completes at 10 steps.
  for (int i = 0; i < 9; ++i) gm_->achieveByKey(1);
  EXPECT_EQ(notifications(), 0);
  gm_->achieveByKey(1);
  // The tenth step reaches the limit and notifies at that moment.
  EXPECT_EQ(notifications(), 1);
  // The notification's subject is handed over as the table row itself, here row 1.
  EXPECT_EQ(gm_->getDelivery<Achievements>()->id(), 1);
  gm_->achieveByKey(1);
  // The eleventh step is still counted, as the stored progress of 11 shows, but an achievement
  // already completed is not announced again.
  EXPECT_EQ(notifications(), 1);
  // Kept on the device after every step.
  EXPECT_EQ(disk("achieveDatas_" + account()),
            json::parse(R"({"achieveDatas":[{"achieveId":1,"progress":11,"completed":1}]})"));

  // A key the table has no row for: counted, logged, nothing shown.
  gm_->achieveByKey(990);
  EXPECT_EQ(notifications(), 1);
  EXPECT_TRUE(log_.contains("achievement 990 has no Achievements row"));
  // A key the server has completed is not counted at all.
  auto done = std::make_shared<AchievementData>();
  // Completion is placed in the server's list only, so the check below must look there and not
  // just at the local counts.
  done->achieveId = 2;
  done->completed = RoundState::Collected;
  gm_->playerData->serverAchieveDatas[2] = done;
  EXPECT_TRUE(gm_->achieveIsCompletedByKey(2));
  gm_->achieveByKey(2);
  // Key 2 is absent altogether, not present with 0, while the unknown key 990 keeps its single
  // step.
  EXPECT_EQ(localProgress(), (std::map<int, int>{{1, 11}, {990, 1}}));
}

TEST_F(GameManagerProgressTest, AchievementDeltasLeaveOneByOneSoNoneIsCountedTwice) {
  std::map<int, int> serverCount;
  bool refuseSecond = true;
  int calls = 0;
  ScriptedGameServer server([&](const std::string& route, const json& body) {
    if (route != "game.achieveHandler.updateAchieveData") return ScriptedReply{};
    // The counter only moves while refuseSecond is set, so exactly the second achievement update
    // is refused.
    if (refuseSecond && ++calls == 2) return ScriptedReply{500, {}};
    const int id = body["achieveId"];
    // The server adds each delta to its own total, so a delta sent twice would show up as a count
    // that is too high.
    serverCount[id] += body["progress"].get<int>();
    return ScriptedReply{200,
                         {{"achieveDatas", {{{"achieveId", id}, {"progress", serverCount[id]}, {"completed", 0}}}}}};
  });
  gm_->saveAchieveDataToServer();  // nothing counted: no task
  EXPECT_FALSE(gm_->saveAchieveDataToServerDoing);
  // Leaves three pending deltas: 1 for key 1, 2 for key 2 and 1 for key 3.
  gm_->achieveByKey(1);
  gm_->achieveByKey(2);
  gm_->achieveByKey(2);
  gm_->achieveByKey(3);
  gm_->saveAchieveDataToServer();
  EXPECT_TRUE(gm_->saveAchieveDataToServerDoing);
  ASSERT_TRUE(engine_->runUntil([&] { return !gm_->saveAchieveDataToServerDoing; }, 600, 0.02f));
  // Key 1 was accepted and removed locally, key 2 was refused, and key 3 was not tried. Server
  // count and local remainder together still equal what was counted.
  EXPECT_EQ(serverCount, (std::map<int, int>{{1, 1}}));
  EXPECT_EQ(localProgress(), (std::map<int, int>{{2, 2}, {3, 1}}));
  EXPECT_EQ(disk("achieveDatas_" + account())["achieveDatas"].size(), 2u);

  restart();
  // The record was rewritten after the partial upload, so the restarted client does not get key 1
  // back and cannot send it again.
  EXPECT_EQ(localProgress(), (std::map<int, int>{{2, 2}, {3, 1}}));
  refuseSecond = false;
  gm_->saveAchieveDataToServer();
  ASSERT_TRUE(engine_->runUntil([&] { return !gm_->saveAchieveDataToServerDoing; }, 600, 0.02f));
  // Key 2 arrives as 2, its full delta, and key 1 stays at 1.
  EXPECT_EQ(serverCount, (std::map<int, int>{{1, 1}, {2, 2}, {3, 1}}));
  EXPECT_TRUE(gm_->playerData->localAchieveDatas.empty());
  EXPECT_EQ(onDisk("achieveDatas_" + account()), R"({"achieveDatas":[]})");
}

TEST_F(GameManagerProgressTest, TheRedPointFollowsTheServersAchievements) {
  json datas = {{{"achieveId", 1}, {"progress", 10}, {"completed", 1}}};
  // Captures datas by reference, so assigning new data below changes the next reply without a new
  // server.
  ScriptedGameServer server([&](const std::string&, const json&) {
    return ScriptedReply{200, {{"achieveDatas", datas}}};
  });
  gm_->checkServerAchieveDatas();
  // An achievement with completed 1 raises the red point; the same one with completed 2 lowers it
  // again.
  ASSERT_TRUE(engine_->runUntil([&] { return gm_->redPointAchieve; }, 600, 0.02f));
  EXPECT_EQ(server.requests()[0].route, "game.achieveHandler.loadAchieveDatas");
  datas = {{{"achieveId", 1}, {"progress", 10}, {"completed", 2}}};
  gm_->checkServerAchieveDatas();
  ASSERT_TRUE(engine_->runUntil([&] { return !gm_->redPointAchieve; }, 600, 0.02f));
}

TEST_F(GameManagerProgressTest, DamagedRecordsReadAsEmptyAndNoRecordIsWrittenBeforeTheGameIsEntered) {
  for (const char* key : {"activityArcadeRankData_", "achieveDatas_", "localRoundDatas_"}) {
    store().setString(key + account(), "{broken");
  }
  // The damaged texts must reach the disk first, because restart drops the store in memory and
  // reads the file again.
  store().save();
  restart();
  // Loaded separately, since restart leaves out the local round data.
  gm_->loadLocalRoundData();
  EXPECT_TRUE(gm_->playerData->activityArcadeRankDatas.empty());
  EXPECT_TRUE(gm_->playerData->localAchieveDatas.empty());
  EXPECT_TRUE(gm_->playerData->localRoundDatas.empty());

  // With no player record, saving and counting must return without touching it. The user record is
  // still there, so account() still gives the same key.
  gm_->playerData = nullptr;
  gm_->saveLocalRoundData();
  gm_->achieveByKey(1);
  // The damaged text is unchanged, which shows that the save wrote nothing rather than an empty
  // list.
  EXPECT_EQ(onDisk("localRoundDatas_" + account()), "{broken");
}

TEST_F(GameManagerProgressTest, PendingResultsGoOutAndAreStoredInTheOrderTheyWereAdded) {
  ScriptedGameServer server([](const std::string&, const json&) { return ScriptedReply{}; });
  // Keys are deliberately out of numeric order: a container sorted by key would send 2, 5, 9.
  for (int key : {9, 2, 5}) {
    auto a = std::make_shared<AchievementData>();
    a->achieveId = key;
    a->progress = 1;
    gm_->playerData->localAchieveDatas[key] = a;
  }
  gm_->saveAchieveDataToServer();
  ASSERT_TRUE(engine_->runUntil([&] { return !gm_->saveAchieveDataToServerDoing; }, 600, 0.02f));
  std::vector<int> sent;
  // A request without an achieveId would appear as 0 and fail the comparison.
  for (const auto& r : server.requests()) sent.push_back(r.body.value("achieveId", 0));
  EXPECT_EQ(sent, (std::vector<int>{9, 2, 5}));

  // Valid only until restart replaces the player record, so walked() below goes through gm_ each
  // time instead of using this reference.
  auto& rounds = gm_->playerData->localRoundDatas;
  for (int round : {30, 4, 17}) {
    auto r = std::make_shared<RoundData>();
    r->round = round;
    rounds[round] = r;
  }
  gm_->saveLocalRoundData();
  auto storedRounds = [&] {
    std::vector<int> v;
    // Held in a named value because the loop refers to a part of it, which must stay alive while
    // it is walked.
    const json stored = disk("localRoundDatas_" + account());
    for (const auto& e : stored["localRoundDatas"]) v.push_back(e["round"].get<int>());
    return v;
  };
  auto walked = [&] {
    std::vector<int> v;
    for (const auto& [round, r] : gm_->playerData->localRoundDatas) v.push_back(round);
    return v;
  };
  EXPECT_EQ(storedRounds(), (std::vector<int>{30, 4, 17}));
  restart();
  gm_->loadLocalRoundData();
  EXPECT_EQ(walked(), (std::vector<int>{30, 4, 17}));
  // A record stored in another order reads back in its stored order.
  store().setString("localRoundDatas_" + account(), R"({"localRoundDatas":[{"round":17},{"round":4},{"round":30}]})");
  gm_->loadLocalRoundData();
  // The load replaces what was in memory: had the entries been merged into the existing 30, 4, 17,
  // that older order would remain.
  EXPECT_EQ(walked(), (std::vector<int>{17, 4, 30}));
}

}  // namespace
