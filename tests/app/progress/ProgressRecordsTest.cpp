// The device layouts of kept results: member order, whole-number reading,
// forgiving reads of damaged records, and the puzzle star text.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/net/ReplyRecords.h"
#include "app/progress/ProgressRecords.h"
#include "app/progress/ScoreUpload.h"
#include "app/records/LocalRecords.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Kind = SingleRoundType;
using Single = SingleRoundData;
using Sent = SendArcadeState;
using Rank = SingleRoundRankData;

// Checks how progress records are written to and read back from a preference store. Small builders
// make the records, the save calls turn them into JSON text under a key, and the tests compare
// that text exactly before loading it into fresh containers. The fixture gives each test an empty
// store in a temporary folder and captures the log, since refused input shows up as a log entry or
// a skipped element rather than as an exception. Time text, rounding, integer reading and star
// text are checked as plain functions without the store.
std::shared_ptr<Single> single(int round, Kind type, int difficulty, int mode, float score) {
  auto r = std::make_shared<Single>();
  r->round = round;
  r->roundType = type;
  r->difficulty = static_cast<SingleRoundDifficulty>(difficulty);
  r->gameMode = static_cast<SingleGameMode>(mode);
  r->score = score;
  return r;
}

// The round type is fixed at 1, so the expected rank text can carry it as a constant while place,
// score, round and send state vary.
std::shared_ptr<Rank> rank(int place, float score, int round, std::string player, NSDateTime at, Sent sent) {
  auto r = std::make_shared<Rank>();
  r->rank = place;
  r->score = score;
  r->round = round;
  r->roundType = 1;
  r->player = std::move(player);
  r->scoreTime = at;
  r->sendArcadeState = sent;
  return r;
}

// The folder name carries the process id, so test processes running side by side don't share a
// store.
class ProgressRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("progress-records-" + std::to_string(::getpid()));
    // Removing the folder before the store is made keeps records left by an interrupted run with
    // the same process id from being loaded.
    fs::remove_all(dir_);
    store_ = std::make_unique<engine::PreferenceStore>(dir_.string());
  }
  void TearDown() override {
    store_.reset();  // writes what was saved before the folder goes
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::LogCapture log_;
};

TEST_F(ProgressRecordsTest, TimeTextHasNoLeadingZerosAndReadsBack) {
  const auto t = NSDateTime::fromParts(2019, 3, 5, 7, 4, 9);
  EXPECT_EQ(ProgressRecords::timeFormatToString(t), "2019-3-5 7:4:9");
  EXPECT_EQ(ProgressRecords::parseTime("2019-3-5 7:4:9"), t);
  EXPECT_EQ(ProgressRecords::timeFormatToString(NSDateTime::fromParts(2020, 12, 31, 23, 59, 58)),
            "2020-12-31 23:59:58");
  // Text that doesn't parse gives the default time, so a caller can compare against that value to
  // detect it.
  EXPECT_EQ(ProgressRecords::parseTime("not a time"), NSObj::default_time());
}

TEST_F(ProgressRecordsTest, RoundingTakesHalvesToEven) {
  // A tie goes to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and -2.5 gives -2. 1e12
  // doesn't fit an int and is held at the largest one, 2147483647.
  const std::pair<double, int> cases[] = {{12.5, 12}, {13.5, 14}, {12.4, 12}, {-2.5, -2}, {7.0, 7}, {1e12, 2147483647}};
  for (auto [v, want] : cases) EXPECT_EQ(ProgressRecords::roundHalfEven(v), want) << v;
}

TEST_F(ProgressRecordsTest, SingleRoundsAreStoredWholeAndADuplicateTypeIsRefused) {
  std::map<Kind, std::shared_ptr<Single>> rounds;
  // Both scores are ties, so the text shows the rounding: 12.5 is stored as 12 and 13.5 as 14. The
  // map orders the elements by type, Classic before Survival.
  rounds[Kind::Classic] = single(3, Kind::Classic, 2, 1, 12.5f);
  rounds[Kind::Survival] = single(4, Kind::Survival, 1, 2, 13.5f);
  ProgressRecords::saveSingleRounds(*store_, "singleRoundDatas_x", rounds);
  EXPECT_EQ(store_->getString("singleRoundDatas_x"),
            R"({"singleRoundDatas":[{"round":3,"roundType":1,"difficulty":2,"gameMode":1,"score":12},)"
            R"({"round":4,"roundType":2,"difficulty":1,"gameMode":2,"score":14}]})");

  // Three elements test three rules: 9.5 is read as 10, the bare number 7 is skipped, and the
  // second element of type 1 is refused, so round 3 stays and round 5 never replaces it.
  store_->setString("singleRoundDatas_x",
                    R"({"singleRoundDatas":[{"round":3,"roundType":1,"score":9.5},7,{"round":5,"roundType":1}]})");
  std::map<Kind, std::shared_ptr<Single>> read;
  // The callback supplies the type's name for the log text, which is how the duplicate ends up
  // reported as Classic.
  ProgressRecords::loadSingleRounds<Kind, Single>(
      *store_, "singleRoundDatas_x", read, [](Kind k) { return std::string(k == Kind::Classic ? "Classic" : "?"); });
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[Kind::Classic]->round, 3);
  EXPECT_EQ(read[Kind::Classic]->score, 10.f);
  EXPECT_TRUE(log_.contains("playerData.singleRoundDatas.ContainsKey:Classic"));
}

TEST_F(ProgressRecordsTest, RankListsKeepMemberOrderAndThePendingFilter) {
  std::list<std::shared_ptr<Rank>> list;
  list.push_back(rank(2, 150.f, 7, "\xe7\x8e\xa9", NSDateTime::fromParts(2021, 1, 2, 3, 4, 5), Sent::OK));
  list.push_back(rank(1, 99.f, 8, "b", NSDateTime::fromParts(2021, 1, 2, 3, 4, 6), Sent::No));
  // With the last argument false the whole list is written; with true just the entries not yet
  // sent, so the record marked OK is absent from the pending text.
  ProgressRecords::saveRanks(*store_, "all", &list, false);
  ProgressRecords::saveRanks(*store_, "pending", &list, true);
  // Rank scores keep a fractional part in the text, 99.0, unlike the whole numbers written for
  // single rounds.
  EXPECT_EQ(store_->getString("pending"),
            R"({"rankDatas":[{"rank":1,"score":99.0,"round":8,"player":"b","roundType":1,"sendArcadeState":0,)"
            R"("scoreTime":"2021-1-2 3:4:6"}]})");
  std::list<std::shared_ptr<Rank>> back;
  ProgressRecords::loadRanks(*store_, "all", back);
  ASSERT_EQ(back.size(), 2u);
  // The three-byte UTF-8 name has to survive the trip through the store unchanged.
  EXPECT_EQ(back.front()->player, "\xe7\x8e\xa9");
  EXPECT_EQ(back.front()->sendArcadeState, Sent::OK);
  EXPECT_EQ(back.back()->scoreTime, NSDateTime::fromParts(2021, 1, 2, 3, 4, 6));
}

TEST_F(ProgressRecordsTest, DamagedRecordsReadAsEmptyAndOddElementsAreSkipped) {
  // One text fails to parse, one is an array instead of an object, one has a number where the list
  // belongs, and one lacks the member altogether.
  const char* texts[] = {"{not json", "[1,2]", R"({"localRoundDatas":5})", R"({"other":[]})"};
  for (const char* t : texts) {
    store_->setString("localRoundDatas_x", t);
    // The map starts with an entry so that the test proves a failed load clears old content
    // instead of leaving it.
    std::map<int, std::shared_ptr<RoundData>> rounds = {{1, std::make_shared<RoundData>()}};
    ProgressRecords::loadRounds(*store_, "localRoundDatas_x", "localRoundDatas", rounds);
    EXPECT_TRUE(rounds.empty()) << t;
  }
  // The string element is skipped without losing the record after it, and 120.5 is a tie that
  // reads as 120.
  store_->setString("localRoundDatas_x", R"({"localRoundDatas":["x",{"round":4,"star":3,"score":120.5,"state":1}]})");
  std::map<int, std::shared_ptr<RoundData>> rounds;
  ProgressRecords::loadRounds(*store_, "localRoundDatas_x", "localRoundDatas", rounds);
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[4]->star, 3);
  EXPECT_EQ(rounds[4]->score, 120.f);
  EXPECT_EQ(rounds[4]->state, RoundState::PassedNotCollect);
}

TEST_F(ProgressRecordsTest, DeepRecordsAreRefusedAndIntegersNeverWrap) {
  // Parsing 200000 nested arrays recursively could exhaust the stack, so the record has to be
  // refused before that depth is reached. The refusal is logged as an error naming the key.
  const std::string deep = R"({"localRoundDatas":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  store_->setString("localRoundDatas_x", deep);
  std::map<int, std::shared_ptr<RoundData>> rounds;
  ProgressRecords::loadRounds(*store_, "localRoundDatas_x", "localRoundDatas", rounds);
  EXPECT_TRUE(rounds.empty());
  EXPECT_TRUE(log_.contains("localRoundDatas_x", engine::LogLevel::Error));

  // A value outside the int range gives the fallback 7 instead of a wrapped number. 2147483648 is
  // one past the top, and 18446744073709551615 would become -1 if it were simply cast.
  const struct {
    const char* text;
    int read;
  } numbers[] = {{"12", 12},         {"2147483647", 2147483647}, {"2147483648", 7},
                 {"-2147483649", 7}, {"9223372036854775808", 7}, {"18446744073709551615", 7}};
  for (const auto& n : numbers)
    EXPECT_EQ(ProgressRecords::intMember(json::parse(std::string(R"({"v":)") + n.text + "}"), "v", 7), n.read)
        << n.text;
}

TEST_F(ProgressRecordsTest, MemoryScoresRoundTrip) {
  // Round 3 is inserted first, but the map is ordered by key, so round 1 leads in the text.
  std::map<int, float> scores = {{3, 40.f}, {1, 12.f}};
  ProgressRecords::saveMemoryScores(*store_, "m", scores);
  EXPECT_EQ(store_->getString("m"),
            R"({"activityMemoryRoundDatas":[{"roundId":1,"score":12.0},{"roundId":3,"score":40.0}]})");
  std::map<int, float> back;
  ProgressRecords::loadMemoryScores(*store_, "m", back);
  EXPECT_EQ(back, scores);
}

TEST_F(ProgressRecordsTest, PuzzleStarTextSkipsRoundZero) {
  std::map<int, std::shared_ptr<RoundData>> m;
  auto add = [&](int round, int star) {
    auto r = std::make_shared<RoundData>();
    r->round = round;
    r->star = star;
    m[round] = r;
  };
  // Round 0 has a star to show that it is left out because of its number. Round 3 has none and
  // still appears as 0, which keeps each position tied to its round: 3,2,0.
  add(0, 1);
  add(1, 3);
  add(2, 2);
  add(3, 0);
  EXPECT_EQ(ScoreUpload::puzzleStarText(m), "3,2,0");
}

}  // namespace
