// Repeated log lines are counted and summarised by their exact text; lines
// that differ, or come back only after many others, are all written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

using namespace engine;

namespace {

class LogRepeatTest : public ::testing::Test {
 protected:
  // Repeats counted by earlier tests are written (and forgotten) before this one captures.
  void SetUp() override { Log::flushRepeats(); }

  int written(const std::string& text) const {
    const auto lines = capture_.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
  }

  LogCapture capture_;
};

TEST_F(LogRepeatTest, OneLineRepeatedIsWrittenAFewTimesThenCounted) {
  for (int i = 0; i < 100000; ++i) Log::error("col x is not found!");
  Log::flushRepeats();
  EXPECT_EQ(written("col x is not found!"), static_cast<int>(Log::kRepeatBurst));
  std::vector<std::string> summaries;
  for (const auto& l : capture_.lines())
    if (l.text.rfind("(repeated", 0) == 0) summaries.push_back(l.text);
  const std::vector<std::string> expected = {
      "(repeated 100 more times) col x is not found!", "(repeated 1000 more times) col x is not found!",
      "(repeated 10000 more times) col x is not found!", "(repeated 99990 more times) col x is not found!"};
  EXPECT_EQ(summaries, expected);
  EXPECT_EQ(capture_.count(LogLevel::Error), 14);
}

TEST_F(LogRepeatTest, ACycleOfLinesIsBoundedLikeOneLine) {
  for (int row = 0; row < 20000; ++row)
    for (int col = 0; col < 9; ++col) Log::error("col {} is not found!", col);
  Log::flushRepeats();
  for (int col = 0; col < 9; ++col) EXPECT_EQ(written("col " + std::to_string(col) + " is not found!"), 10);
  EXPECT_LT(capture_.lines().size(), 9u * 16u);
}

TEST_F(LogRepeatTest, LinesThatDifferAreAllWritten) {
  for (int row = 0; row < 1000; ++row) Log::warning("row {} is damaged", row);
  EXPECT_EQ(capture_.lines().size(), 1000u);
  // The same text at another level is another line.
  for (int i = 0; i < 10; ++i) Log::info("row 5 is damaged");
  EXPECT_EQ(written("row 5 is damaged"), 11);
}

TEST_F(LogRepeatTest, ALineBackAfterManyOthersIsWrittenAgain) {
  for (int start = 0; start < 3 * static_cast<int>(Log::kRepeatBurst); ++start) {
    Log::info("the patch file does not exist");
    for (std::size_t other = 0; other < Log::kRepeatWindow; ++other) Log::info("step {} of start {}", other, start);
  }
  EXPECT_EQ(written("the patch file does not exist"), 3 * static_cast<int>(Log::kRepeatBurst));
}

}  // namespace
