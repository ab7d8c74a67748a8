// The boards after an activity round, in the board-game scene against a
// scripted server: the arcade time-up banner and score board (the best kept on
// the device, the pending score and its upload, OK back to the lobby), and the
// memory result board in its two forms with its upload.
#include <gtest/gtest.h>

#include <set>

#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneLoad.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/activity/BoardActivityArcadeRoundTimeup.h"
#include "rounds/activity/BoardActivityRoundOver.h"
#include "tests/app/progress/ScriptedGameServer.h"
#include "tests/rounds/roundend/RoundEndFixture.h"

namespace roundstest {
namespace {

using nlohmann::json;
using progresstest::ScriptedGameServer;
using progresstest::ScriptedReply;
using Score = BoardActivityArcadeRoundScore;

// Checks what the boards after an activity round compute, store, upload and open. Table tests call
// the score board's static functions with no scene at all. The two fixtures then build an arcade
// or a memory round, register a Community scene to return to and answer requests from a scripted
// server. A test opens its board through the canvas, steps frames until the upload or the button
// it waits for is there, and reads the outcome from the board, the player data, the device's
// stored values and the request list. Stored bests, pending scores and refusals must be set before
// the step that uses them.
constexpr const char* FinishArcade = "game.activityHandler.finishActivityArcade";
constexpr const char* FinishMemory = "game.activityHandler.finishActivityMemoryRound";

// A null component counts as hidden, so a false result does not prove that the component exists.
bool shown(const engine::Component* c) { return c && c->object().activeSelf(); }

// ------------------------------------------------------------------ the best score

struct BestCase {
  const char* name;
  // Raw text as the device keeps it, so a case can hold something that is no number.
  std::string stored;
  float score;
  bool isNew;
};

class BestScoreTest : public ::testing::TestWithParam<BestCase> {};

// 12.5 over "12.25" is a new best only if fractions are compared; cut to whole numbers both would
// be 12. "12abc" against 10 is new because trailing text voids the whole value: reading just the
// leading 12 would make 10 the lower score.
TEST_P(BestScoreTest, ANewBestIsNoBestYetOrAHigherScore) {
  EXPECT_EQ(Score::isNewBest(GetParam().stored, GetParam().score), GetParam().isNew);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestScoreTest,
    ::testing::Values(BestCase{"Empty", "", 1500.f, true}, BestCase{"Higher", "1000", 1500.f, true},
                      BestCase{"Equal", "1500", 1500.f, false}, BestCase{"Lower", "2000", 1500.f, false},
                      BestCase{"AFractionalBestAbove", "1500.5", 1500.f, false},
                      BestCase{"AFractionalBestBelow", "12.25", 12.5f, true}, BestCase{"NoNumber", "abc", 10.f, true},
                      BestCase{"ANumberWithTrailingText", "12abc", 10.f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BestScoreText, TheShortestDecimalTextThatReadsBack) {
  EXPECT_EQ(Score::scoreText(1500.f), "1500");
  EXPECT_EQ(Score::scoreText(12.5f), "12.5");
  EXPECT_EQ(Score::scoreText(0.1f), "0.1");
  EXPECT_EQ(Score::scoreText(0.f), "0");
  // Read back, the text is the same score: an equal score is no new best.
  for (float score : {0.1f, 1500.f, 123.456f, 98765.4f}) {
    // Exact float equality is intended. Were 98765.4 kept as "98765", the same score played again
    // would count as a new best.
    EXPECT_EQ(Score::storedBest(Score::scoreText(score)), score);
    EXPECT_FALSE(Score::isNewBest(Score::scoreText(score), score)) << score;
  }
}

TEST(BestScoreText, ScoresOfManyDigitsAreDecimalTextAndAnExponentTextReadsAsItsNumber) {
  const struct {
    float score;
    const char* text;
  } cases[] = {{100000.f, "100000"}, {2000000.f, "2000000"}, {123456.f, "123456"}, {1e9f, "1000000000"}};
  for (const auto& c : cases) {
    // Round values are where a shortest form tends to become an exponent: "1e+05" is one character
    // shorter than "100000". Plain digits are required because the board shows this text to the
    // player as well as storing it.
    EXPECT_EQ(Score::scoreText(c.score), c.text);
    EXPECT_EQ(Score::storedBest(c.text), c.score) << c.text;
  }
  // A best kept in exponent form by an older build still reads as its number.
  EXPECT_EQ(Score::storedBest("1e+05"), 100000.f);
  // Reading only the leading 1 of "1e+05" would turn this equal score into a new best.
  EXPECT_FALSE(Score::isNewBest("1e+05", 100000.f));
  // A float still holds 2000001 exactly, so the lead of one point is not lost to rounding.
  EXPECT_TRUE(Score::isNewBest("2e+06", 2000001.f));
}

// ------------------------------------------------------------------ the arcade end

class ArcadeEndTest : public RoundEndTest {
 protected:
  void SetUp() override {
    RoundEndTest::SetUp();
    makeRound(RoundType::ActivityArcade, 20022);
    game_->saveData->score = 1500.f;
    // Month, day, hour, minute and second all have one digit, so the upload's time text shows that
    // no zeros are padded in: "2026-3-5 7:4:9".
    gm_->playerData->enterGameTime = NSDateTime::fromParts(2026, 3, 5, 7, 4, 9);
    // The scene's builder is empty: the tests only ask which scene is active, so no lobby has to
    // be built.
    engine::SceneRegistry::shared().add(static_cast<int>(NSSceneType::Community), "Community", [] {});
    // Calls are counted across all routes, from 0, so refusedCalls_ = {0} refuses the first
    // request of the test whatever it is.
    server_ = std::make_unique<ScriptedGameServer>([this](const std::string&, const json&) {
      return refusedCalls_.count(calls_++) ? ScriptedReply{403, {}} : ScriptedReply{};
    });
  }
  // Opens the score board and steps until its upload is over. The limit of 200 frames keeps a test
  // from hanging; the board is returned even when the limit is reached, and null when it could not
  // be opened.
  Score* openScore() {
    auto* board = canvas()->showScale<Score>();
    for (int i = 0; board && !board->uploaded() && i < 200; ++i) steps(1);
    return board;
  }
  const ScriptedGameServer& server() const { return *server_; }
  std::set<int> refusedCalls_;
  int calls_ = 0;
  // Declared after the counters its reply function reads, so it is destroyed before them.
  std::unique_ptr<ScriptedGameServer> server_;
};

TEST_F(ArcadeEndTest, TheTimeUpBannerOpensTheScoreBoardAfterTwoSecondsAndKeepsTheMusic) {
  gm_->playBackgroudMusic("Audio/bg");
  engine::AudioLog::clear();
  ASSERT_NE(canvas()->show<BoardActivityArcadeRoundTimeup>(), nullptr);
  steps(1);
  EXPECT_EQ(played("Audio/no_move"), 1);
  // The checks at about 1.9 s and 2.1 s bracket the two-second mark, so the test does not depend
  // on the exact frame of the change.
  seconds(1.9f);
  EXPECT_EQ(find<Score>(), nullptr);
  seconds(0.2f);
  EXPECT_EQ(find<BoardActivityArcadeRoundTimeup>(), nullptr);
  EXPECT_NE(find<Score>(), nullptr);
  EXPECT_TRUE(gm_->backgroudMusic->isPlaying());
}

// One stored best against the fixture's score of 1500, with the mark expected and the text left on
// the device afterwards.
struct ScoreCase {
  const char* name;
  std::string stored;  // the best before ("" for none)
  bool mark;
  std::string after;
};

class ScoreBoardTest : public ArcadeEndTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreBoardTest, TheMarkAndTheStoredBest) {
  const ScoreCase& c = GetParam();
  // Stored before the board opens, because the mark and the new best are both settled by the time
  // openScore returns.
  gm_->saveLocalData(Score::BestKey, c.stored);
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->scoreTxt_->text(), "1500");
  EXPECT_EQ(shown(board->newScoreTxt_.get()), c.mark);
  EXPECT_EQ(gm_->getLocalData(Score::BestKey), c.after);
  EXPECT_TRUE(shown(board->okButton_.get()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreBoardTest,
                         ::testing::Values(ScoreCase{"FirstScore", "", true, "1500"},
                                           ScoreCase{"Higher", "900", true, "1500"},
                                           ScoreCase{"Equal", "1500", false, "1500"},
                                           ScoreCase{"Lower", "2400", false, "2400"},
                                           ScoreCase{"NoNumberStored", "x1", true, "1500"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeEndTest, AScoreOfSixDigitsIsShownAndStoredAsDecimalText) {
  const struct {
    const char* stored;
    const char* after;
  } cases[] = {{"", "100000"}, {"9e+04", "100000"}, {"2e+05", "2e+05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    game_->saveData->score = 100000.f;
    gm_->saveLocalData(Score::BestKey, c.stored);
    Score* board = openScore();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scoreTxt_->text(), "100000");
    EXPECT_EQ(gm_->getLocalData(Score::BestKey), c.after);
    // Destroyed at once so that the next case does not start with this board still on the canvas.
    engine::SceneObject::destroyImmediate(&board->object());
  }
}

TEST_F(ArcadeEndTest, TheScoreIsKeptPendingAndSentWithTheEnterTime) {
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(server().requests().size(), 1u);
  EXPECT_EQ(server().requests()[0].route, FinishArcade);
  EXPECT_EQ(server().requests()[0].body["score"], 1500);
  EXPECT_EQ(server().requests()[0].body["scoreTime"], "2026-3-5 7:4:9");
  ASSERT_EQ(gm_->playerData->activityArcadeRankDatas.size(), 1u);
  const auto& e = gm_->playerData->activityArcadeRankDatas.front();
  EXPECT_FLOAT_EQ(e->score, 1500.f);
  EXPECT_EQ(e->round, 20022);
  EXPECT_EQ(e->rank, 1);
  EXPECT_EQ(e->scoreTime, gm_->playerData->enterGameTime);
  // A sent entry stays in the player data and only changes state; it is the copy on the device
  // that goes.
  EXPECT_EQ(e->sendArcadeState, SendArcadeState::OK);
  // The device keeps only what is still unsent.
  gm_->loadActivityArcadeRankData();
  EXPECT_TRUE(gm_->playerData->activityArcadeRankDatas.empty());
}

TEST_F(ArcadeEndTest, ARefusedUploadKeepsTheScoreOnTheDeviceAndStillOffersOk) {
  refusedCalls_ = {0};
  Score* board = openScore();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(shown(board->okButton_.get()));
  // Loading replaces the list in memory, so the entry found afterwards must have come from the
  // device.
  gm_->loadActivityArcadeRankData();
  ASSERT_EQ(gm_->playerData->activityArcadeRankDatas.size(), 1u);
  EXPECT_EQ(gm_->playerData->activityArcadeRankDatas.front()->sendArcadeState, SendArcadeState::No);
  EXPECT_FLOAT_EQ(gm_->playerData->activityArcadeRankDatas.front()->score, 1500.f);
}

TEST_F(ArcadeEndTest, OkLeavesForTheLobbyWithTheRoundHandedBack) {
  // A round other than 0, so that the reset by okClick can be seen.
  gm_->gameRound = 20022;
  gm_->lastShowBoard = "BoardActivityArcadeRound";
  Score* board = openScore();
  // Cleared after opening, so that only the sounds of the click are counted.
  engine::AudioLog::clear();
  board->okClick();
  // The round is handed back within the click itself, while the scene change is checked a frame
  // later.
  EXPECT_EQ(gm_->gameRound, 0);
  EXPECT_EQ(played("Audio/tap_button"), 1);
  steps(1);
  EXPECT_EQ(harness_->engine().activeScene(), static_cast<int>(NSSceneType::Community));
  EXPECT_EQ(gm_->lastShowBoard, "BoardActivityArcadeRound") << "the lobby reopens the arcade board";
}

TEST_F(ArcadeEndTest, RankOpensTheArcadeListWithoutASound) {
  Score* board = openScore();
  engine::AudioLog::clear();
  board->rankClick();
  EXPECT_TRUE(requested("BoardActivityArcadeRoundRank"));
  EXPECT_EQ(played("Audio/tap_button"), 0);
}

// ------------------------------------------------------------------ the memory result board

class MemoryEndTest : public RoundEndTest {
 protected:
  void SetUp() override {
    RoundEndTest::SetUp();
    makeRound(RoundType::ActivityMemory, 20003);
    engine::SceneRegistry::shared().add(static_cast<int>(NSSceneType::Community), "Community", [] {});
    // Every request is accepted, so this fixture covers no refused memory upload.
    server_ = std::make_unique<ScriptedGameServer>([](const std::string&, const json&) { return ScriptedReply{}; });
  }
  const ScriptedGameServer& server() const { return *server_; }
  std::unique_ptr<ScriptedGameServer> server_;
};

TEST_F(MemoryEndTest, ASuccessSendsThePendingResultsBeforeReturnShows) {
  // Pending results are keyed by round id with the score as value; this one entry must lead to
  // exactly one request.
  gm_->playerData->localActivityMemoryRoundDatas.insert_or_assign(20003, 640.f);
  auto* over = canvas()->showScale<BoardActivityRoundOver>();
  engine::AudioLog::clear();
  over->Succeed();
  EXPECT_EQ(over->text_->text(), BoardActivityRoundOver::SucceedText);
  EXPECT_EQ(played("Audio/score_board"), 1);
  EXPECT_FALSE(shown(over->returnButton_.get()));
  // Return is the signal that sending is over, so the request and the emptied map are checked only
  // after it shows.
  for (int i = 0; i < 100 && !shown(over->returnButton_.get()); ++i) steps(1);
  ASSERT_EQ(server().requests().size(), 1u);
  EXPECT_EQ(server().requests()[0].route, FinishMemory);
  EXPECT_EQ(server().requests()[0].body["roundId"], 20003);
  EXPECT_TRUE(gm_->playerData->localActivityMemoryRoundDatas.empty());
  EXPECT_TRUE(shown(over->returnButton_.get()));
}

TEST_F(MemoryEndTest, ASuccessWithNothingPendingOffersReturnAtOnce) {
  auto* over = canvas()->showScale<BoardActivityRoundOver>();
  over->Succeed();
  steps(1);
  EXPECT_TRUE(shown(over->returnButton_.get()));
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(MemoryEndTest, AFailureOffersReturnAtOnceAndSendsNothing) {
  // A result of another round is pending, so the empty request list shows that a failure leaves
  // waiting results alone rather than having none to send.
  gm_->playerData->localActivityMemoryRoundDatas.insert_or_assign(20002, 300.f);
  auto* over = canvas()->showScale<BoardActivityRoundOver>();
  engine::AudioLog::clear();
  over->Failed();
  EXPECT_EQ(over->text_->text(), BoardActivityRoundOver::FailedText);
  EXPECT_EQ(played("Audio/no_move"), 1);
  EXPECT_TRUE(shown(over->returnButton_.get()));
  // Gives a request started late a few frames to appear before the list is checked.
  steps(5);
  EXPECT_TRUE(server().requests().empty());
  gm_->gameRound = 20003;
  over->closeClick();
  EXPECT_EQ(gm_->gameRound, 0);
  steps(1);
  EXPECT_EQ(harness_->engine().activeScene(), static_cast<int>(NSSceneType::Community));
}

}  // namespace
}  // namespace roundstest
