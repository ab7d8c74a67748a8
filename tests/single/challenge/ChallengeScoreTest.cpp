// The challenge score board at the end of a run, in the single-game scene
// against a scripted server: the new-best test and the three ways a result is
// put into its kind's list, the score and round shown, the pending result
// with the enter time, its upload and the pending achievements after it, the
// trim back to ten that drops only sent results (and what the device keeps),
// OK back to the lobby and the kind's rank list.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "app/GameManager.h"
#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/records/LocalRecords.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/rank/BoardRankList.h"
#include "single/challenge/BoardActivityChallengeRoundScore.h"
#include "single/challenge/ChallengeRankList.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "tests/app/progress/ScriptedGameServer.h"

namespace {

using nlohmann::json;
using progresstest::ScriptedGameServer;
using progresstest::ScriptedReply;
using Kind = SingleRoundType;
using Score = BoardActivityChallengeRoundScore;

// Both routes serve as filters on the recorded requests, and FinishChallenge is also the one the
// trim cases refuse.
constexpr const char* FinishChallenge = "game.activityHandler.finishActivityChallengeRound";
constexpr const char* UpdateAchieve = "game.achieveHandler.updateAchieveData";

// Builds a result with only its score and sent state set. It counts as sent by default because the
// trim may drop only sent results; pass false for one still waiting to go out.
std::shared_ptr<ChallengeRoundRankData> entry(float score, bool sent = true) {
  auto e = std::make_shared<ChallengeRoundRankData>();
  e->score = score;
  e->sendArcadeState = sent ? SendArcadeState::OK : SendArcadeState::No;
  return e;
}

// Keeps the list's own order, so comparing with it checks where a result stands as well as whether
// it is there.
std::vector<float> scoresOf(const ChallengeRankList::List& list) {
  std::vector<float> out;
  for (const auto& e : list) out.push_back(e->score);
  return out;
}

// A null component counts as not shown. Only the object's own active flag is read, so a hidden
// parent makes no difference.
bool shown(const engine::Component* c) { return c && c->object().activeSelf(); }

// ------------------------------------------------------------------ new best and insert

struct InsertCase {
  const char* name;
  std::optional<std::vector<float>> before;  // the kind's list; none: no entry for the kind
  float score;
  bool best;
  std::vector<float> after;
};

class InsertTest : public ::testing::TestWithParam<InsertCase> {};

// A tie counts as a new best: 200 against {200, 50} is one, 100 is not. The result is then
// appended without sorting, so 100 ends as {200, 50, 100}.
TEST_P(InsertTest, TheNewBestIsJudgedBeforeTheResultGoesIn) {
  const InsertCase& c = GetParam();
  ChallengeRankList::Map map;
  map[Kind::Survival].push_back(entry(99999.f));  // another kind's results count for nothing
  if (c.before) {
    // Indexing alone creates the kind with an empty list. That is what separates the empty-list
    // case from the one where the kind is absent from the map.
    map[Kind::Classic];
    for (float s : *c.before) map[Kind::Classic].push_back(entry(s));
  }
  EXPECT_EQ(ChallengeRankList::isMaxInRank(map, Kind::Classic, c.score), c.best);
  ChallengeRankList::insert(map, Kind::Classic, entry(c.score, false));
  EXPECT_EQ(scoresOf(map[Kind::Classic]), c.after);
  EXPECT_EQ(map[Kind::Survival].size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTest,
    ::testing::Values(
        InsertCase{"NoEntryForTheKind", std::nullopt, 100.f, true, {100.f}},
        InsertCase{"AnEntryWithoutAList", std::vector<float>{}, 100.f, true, {100.f}},
        InsertCase{"AppendedBelowTheBest", std::vector<float>{200.f, 50.f}, 100.f, false, {200.f, 50.f, 100.f}},
        InsertCase{"AppendedTyingTheBest", std::vector<float>{200.f, 50.f}, 200.f, true, {200.f, 50.f, 200.f}},
        InsertCase{"AppendedAboveTheBest", std::vector<float>{200.f}, 300.f, true, {200.f, 300.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve sent results are two over the limit of ten, so both 10s go and the others keep their
// order.
TEST(ChallengeTrim, OnlySentLowestResultsLeaveAndTheFirstOfEqualLowestGoesFirst) {
  ChallengeRankList::Map map;
  // The checks below read through this reference, so the trim has to change the list in place.
  auto& list = map[Kind::Arcade];
  for (float s : {70.f, 10.f, 80.f, 10.f, 90.f, 20.f, 30.f, 40.f, 50.f, 60.f, 100.f, 110.f}) list.push_back(entry(s));
  EXPECT_EQ(ChallengeRankList::trimSent(map, Kind::Arcade), 2);
  EXPECT_EQ(list.size(), 10u);
  EXPECT_EQ(scoresOf(list), (std::vector<float>{70.f, 80.f, 90.f, 20.f, 30.f, 40.f, 50.f, 60.f, 100.f, 110.f}));
  // Back to twelve with 5 unsent and 6 sent. The lowest is the unsent 5, so nothing leaves, not
  // even the 6 that was sent.
  list.push_back(entry(5.f, false));
  list.push_back(entry(6.f));
  EXPECT_EQ(ChallengeRankList::trimSent(map, Kind::Arcade), 0) << "an unsent lowest result stops the trim";
  EXPECT_EQ(list.size(), 12u);
  EXPECT_EQ(ChallengeRankList::trimSent(map, Kind::Classic), 0) << "a kind without a list";
}

// ------------------------------------------------------------------ the board

class ChallengeScoreTest : public ::testing::Test {
 protected:
  // Sets up a finished Survival run, round 7 with 1500 points, for the board to read when it
  // opens. A test that needs another score must set it before calling openScore.
  void SetUp() override {
    game_ = &harness_.buildScene();
    gm_ = GameManager::current();
    harness_.steps(1);
    gm_->user = std::make_shared<LoginUserData>();
    gm_->user->accountId = 42;
    gm_->playerData = std::make_shared<PlayerData>();
    // Single-digit parts on purpose: the uploaded text must carry them without leading zeros, as
    // "2026-3-5 7:4:9".
    gm_->playerData->enterGameTime = NSDateTime::fromParts(2026, 3, 5, 7, 4, 9);
    game_->saveData->score = 1500.f;
    game_->saveData->round = 7;
    game_->saveData->roundType = Kind::Survival;
    game_->saveData->gameMode = SingleGameMode::Activity;
    // An empty loader is enough for the OK button to have a lobby scene to switch to.
    engine::SceneRegistry::shared().add(static_cast<int>(NSSceneType::Community), "Community", [] {});
    // The refused set is looked up at each request, not copied here, so a test can fill it after
    // SetUp. A refused route is answered with code 2115, all others with the default reply.
    server_ = std::make_unique<ScriptedGameServer>([this](const std::string& route, const json&) {
      return refused_.count(route) ? ScriptedReply{2115, {}} : ScriptedReply{};
    });
  }
  // Steps frames until the upload has ended, refused or not, for at most 300 frames. The board is
  // returned even if that limit runs out, and null comes back if it could not be shown, so callers
  // check it first.
  Score* openScore() {
    auto* board = gm_->canvas()->showScale<Score>();
    for (int i = 0; board && !board->uploaded() && i < 300; ++i) harness_.steps(1);
    return board;
  }
  std::vector<json> sent(const std::string& route) const {
    std::vector<json> out;
    for (const auto& r : server_->requests())
      if (r.route == route) out.push_back(r.body);
    return out;
  }
  // Indexing creates an empty list for a kind that has none.
  ChallengeRankList::List& list(Kind kind) { return gm_->playerData->rankDatas[kind]; }
  // Counts since the log was last cleared, so tests clear it just before the action whose sound
  // they check.
  static int played(const std::string& clip) {
    int n = 0;
    for (const auto& c : engine::AudioLog::clips()) n += c == clip;
    return n;
  }

  // The server is declared last and so destroyed first, while the refused set its handler reads
  // still exists.
  singletest::SingleHarness harness_;
  SingleGameManager* game_ = nullptr;
  GameManager* gm_ = nullptr;
  std::set<std::string> refused_;
  std::unique_ptr<ScriptedGameServer> server_;
};

// Seven digits matter because general float formatting with six significant digits would give
// 2e+06.
TEST_F(ChallengeScoreTest, AScoreOfSevenDigitsIsShownAsDecimalText) {
  game_->saveData->score = 2000000.f;
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->scoreTxt_->text(), "2000000");
}

TEST_F(ChallengeScoreTest, TheRunsResultIsShownKeptSentWithTheEnterTimeAndThenTheAchievements) {
  // One pending achievement gives the board something to send after the result.
  auto progress = std::make_shared<AchievementData>();
  progress->achieveId = 3;
  progress->progress = 2;
  gm_->playerData->localAchieveDatas[3] = progress;
  engine::AudioLog::clear();
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(played("Audio/score_board"), 1);
  EXPECT_EQ(board->scoreTxt_->text(), "1500");
  EXPECT_EQ(board->roundTxt_->text(), "7");
  EXPECT_TRUE(shown(board->newScoreTxt_.get())) << "the kind's first result is a new best";
  ASSERT_EQ(sent(FinishChallenge).size(), 1u);
  // The json library compares numbers by value, so a score sent as a float still equals the
  // integer 1500. Survival goes out as 2.
  EXPECT_EQ(sent(FinishChallenge)[0],
            (json{{"round", 7}, {"roundType", 2}, {"score", 1500}, {"scoreTime", "2026-3-5 7:4:9"}}));
  ASSERT_EQ(list(Kind::Survival).size(), 1u);
  const auto& e = list(Kind::Survival).front();
  EXPECT_EQ(e->rank, 1);
  EXPECT_EQ(e->round, 7);
  EXPECT_EQ(e->roundType, 2);
  EXPECT_EQ(e->player, "abc");
  EXPECT_EQ(e->scoreTime, gm_->playerData->enterGameTime);
  EXPECT_EQ(e->sendArcadeState, SendArcadeState::OK);
  // The achievements may go out a few frames after the result's upload has ended. Two requests in
  // total also show that neither was sent twice.
  harness_.steps(5);
  ASSERT_EQ(server_->requests().size(), 2u);
  EXPECT_EQ(server_->requests()[1].route, UpdateAchieve) << "the achievements go after the result";
  EXPECT_TRUE(shown(board->okButton_.get()));
  // Reloading replaces the list in memory with the stored one, so the entry reference taken above
  // must not be used after this.
  gm_->loadSingleLocalRankData(Kind::Survival);
  EXPECT_TRUE(list(Kind::Survival).empty()) << "the device keeps only what is still unsent";
}

struct TrimCase {
  const char* name;
  float score;      // the run's, against ten sent results scoring 100 to 1000
  bool refused;     // the upload of the new result
  bool best;        // the mark
  size_t kept;      // results in the list afterwards
  bool newKept;     // the new result among them
  size_t onDevice;  // unsent results stored
};

class TrimTest : public ChallengeScoreTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimTest, BackToTenOnlyOnceTheLowestWasSent) {
  const TrimCase& c = GetParam();
  // Ten sent results, lowest first, so the run's own makes eleven and puts the list one over its
  // limit.
  for (int i = 1; i <= 10; ++i) list(Kind::Survival).push_back(entry(100.f * i));
  if (c.refused) refused_ = {FinishChallenge};
  game_->saveData->score = c.score;
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(shown(board->newScoreTxt_.get()), c.best);
  EXPECT_TRUE(shown(board->okButton_.get())) << "OK whatever the upload's outcome";
  const auto& l = list(Kind::Survival);
  EXPECT_EQ(l.size(), c.kept);
  bool found = false;
  for (const auto& e : l) found |= e->score == c.score;
  EXPECT_EQ(found, c.newKept);
  // The 100 stands at the front until it is dropped. A 550 pushes it out and 200 moves up; a 50
  // leaves it there, either by being dropped itself once sent or by blocking the trim while
  // unsent.
  EXPECT_EQ(l.front()->score == 100.f, c.score < 100.f) << "the lowest sent result left unless a lower one stayed";
  gm_->loadSingleLocalRankData(Kind::Survival);
  ASSERT_EQ(list(Kind::Survival).size(), c.onDevice);
  if (c.onDevice) {
    EXPECT_EQ(list(Kind::Survival).front()->score, c.score);
  }
}

// The two refused rows differ in which result is lowest. An unsent 50 is the lowest itself and
// stops the trim at eleven, while an unsent 550 lets the sent 100 go. Either way the new result
// stays on the device.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    ::testing::Values(TrimCase{"TheEleventhRemovesTheLowest", 550.f, false, false, 10, true, 0},
                      TrimCase{"ANewBestRemovesTheLowest", 1000.f, false, true, 10, true, 0},
                      TrimCase{"ANewLowestRemovesItselfOnceSent", 50.f, false, false, 10, false, 0},
                      TrimCase{"ARefusedNewLowestKeepsAllEleven", 50.f, true, false, 11, true, 1},
                      TrimCase{"ARefusedEleventhStillDropsTheSentLowest", 550.f, true, false, 10, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeScoreTest, OkLeavesForTheLobbyWhichReopensTheChallengeBoard) {
  // Starts from a nonzero round so that the reset to 0 on OK can be seen.
  gm_->gameRound = 12;
  gm_->lastShowBoard = "BoardActivityChallengeRound";
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  engine::AudioLog::clear();
  board->okButton_->press();
  EXPECT_EQ(gm_->gameRound, 0);
  EXPECT_EQ(played("Audio/tap_button"), 1);
  // The scene switch is checked only after one more frame. The board's name must survive it, since
  // the lobby reopens the board by that name.
  harness_.steps(1);
  EXPECT_EQ(harness_.engine().activeScene(), static_cast<int>(NSSceneType::Community));
  EXPECT_EQ(gm_->lastShowBoard, "BoardActivityChallengeRound");
}

TEST_F(ChallengeScoreTest, RankOpensTheKindsListWithoutASound) {
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  // Drops the sound the score board made on opening, so only the rank button's press is counted.
  engine::AudioLog::clear();
  board->rankButton_->press();
  EXPECT_EQ(played("Audio/tap_button"), 0);
  auto* rank = gm_->canvas()->object().getComponentInChildren<BoardActivityChallengeRoundRank>(true);
  ASSERT_NE(rank, nullptr);
  // The kind comes from the run, which SetUp made a Survival one.
  EXPECT_EQ(rank->singleRoundType_, Kind::Survival);
}

}  // namespace
