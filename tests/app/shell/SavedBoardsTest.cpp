// Saved boards and the chapter lookups over the sample tables.
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "framework/data/NSEntityFactory.h"
#include "ShellTestSupport.h"

namespace {

class SavedBoardsTest : public shelltest::ShellTest {};

// Saves two rounds, clears one, and checks the result both in the running store and in what
// reaches the disk, since a deletion that stayed in memory would bring the board back after a
// restart.
TEST_F(SavedBoardsTest, ClearGameDataDeletesOnlyThatRound) {
  GameManager* gm = GameManager::current();
  store().setString("GameData_5", R"({"score":10})");
  store().setString("GameData_6", R"({"score":20})");
  store().save();
  // A stored GameData_5 text is not enough for the round to count as having data.
  EXPECT_FALSE(gm->isHasRoundData(5));
  gm->clearGameData(5);
  EXPECT_FALSE(store().hasKey("GameData_5"));
  // A missing key reads back as an empty string, which is how the deletion shows on disk.
  EXPECT_EQ(onDisk("GameData_5"), "");
  EXPECT_EQ(onDisk("GameData_6"), R"({"score":20})");
  for (int round : {0, 1, 6, 1600}) EXPECT_FALSE(gm->isHasRoundData(round)) << round;
}

// The key joins the names of round type and mode, as in SingleGameData_Classic_Single, so each
// pair has a snapshot of its own. An empty text counts as no snapshot, while "{}" already counts
// as one.
TEST_F(SavedBoardsTest, SingleRoundSnapshotTestAndDelete) {
  GameManager* gm = GameManager::current();
  EXPECT_FALSE(gm->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
  store().setString("SingleGameData_Classic_Single", "");
  EXPECT_FALSE(gm->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
  store().setString("SingleGameData_Classic_Single", "{}");
  store().setString("SingleGameData_Survival_Single", "{}");
  EXPECT_TRUE(gm->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
  EXPECT_FALSE(gm->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Activity));
  gm->clearSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single);
  EXPECT_FALSE(gm->isHasSingleRoundData(SingleRoundType::Classic, SingleGameMode::Single));
  EXPECT_TRUE(gm->isHasSingleRoundData(SingleRoundType::Survival, SingleGameMode::Single));
}

TEST_F(SavedBoardsTest, ChapterOfARound) {
  GameManager* gm = GameManager::current();
  struct Case {
    int round;
    int chapter;  // 0: none
  };
  // Chapter ends are inclusive: 10 is in chapter 1 and 11 in chapter 2. Chapters differ in length,
  // so dividing by ten would not do; it would put 120 in chapter 12 instead of 11. Round 20009
  // falls in a gap between chapters 1001 and 1002.
  const Case cases[] = {{1, 1},    {10, 1},   {11, 2},       {20, 2},    {21, 3},      {0, 0},
                        {1601, 0}, {120, 11}, {20002, 1001}, {20009, 0}, {20023, 1002}};
  for (const Case& c : cases) {
    auto chapter = gm->getClassicRoundBigByRound(c.round);
    if (c.chapter == 0) {
      EXPECT_EQ(chapter, nullptr) << c.round;
    } else {
      ASSERT_NE(chapter, nullptr) << c.round;
      EXPECT_EQ(chapter->id(), c.chapter) << c.round;
    }
  }
  // The rows are the shared cached records.
  EXPECT_EQ(gm->getClassicRoundBigByRound(3), NSEntityFactory::create<ClassicRoundBig>(1));
  // Puzzle chapters hold five rounds each, and 16 lies past the last one.
  const Case puzzles[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 0}};
  for (const Case& c : puzzles) {
    auto chapter = gm->getPuzzleRoundBigByRound(c.round);
    if (c.chapter == 0) {
      EXPECT_EQ(chapter, nullptr) << c.round;
    } else {
      ASSERT_NE(chapter, nullptr) << c.round;
      EXPECT_EQ(chapter->id(), c.chapter) << c.round;
    }
  }
}

TEST_F(SavedBoardsTest, OverlappingChaptersGiveTheEarlierRow) {
  GameManager* gm = GameManager::current();
  // A table given as text is cached under the default source, so the lookup reads it.
  NSEntityFactory::createBySource<ClassicRoundBig>(
      "Data/Tables/ClassicRoundBig",
      "id\tresId\tstartRound\tendRound\troundPath\tisOpen\nx\tx\tx\tx\tx\tx\n"
      "7\t1\t1\t10\tA\t1\n3\t1\t5\t20\tB\t1\n");
  // Round 6 lies in both ranges, 1 to 10 and 5 to 20. The row that comes first in the table wins,
  // so the result is 7 although 3 is the smaller id. Round 15 is only in the second range.
  ASSERT_NE(gm->getClassicRoundBigByRound(6), nullptr);
  EXPECT_EQ(gm->getClassicRoundBigByRound(6)->id(), 7);
  EXPECT_EQ(gm->getClassicRoundBigByRound(15)->id(), 3);
}

TEST_F(SavedBoardsTest, AMissingChapterTableHoldsNoRound) {
  GameManager* gm = GameManager::current();
  engine::Paths::setResourceDir(dataDir_);  // an empty resource folder
  // Without dropping the cached tables, one read earlier could still answer and the empty folder
  // would go unnoticed.
  NSTableReader::ReleaseAllCache();
  EXPECT_EQ(gm->getPuzzleRoundBigByRound(1), nullptr);
  EXPECT_TRUE(log_.contains("getPuzzleRoundBigByRound", engine::LogLevel::Error));
}

}  // namespace
