// The count animation of a text widget, including the cases that must not loop for ever.
#include "ActionTestSupport.h"

using namespace actiontest;

namespace {
// Checks which texts the count animation shows and how it is spaced in time. A row gives the
// start, end and count, and the recorded texts must match in order, including a final value that
// is set once more.
struct CountCase {
  const char* name;
  int from, to, count;
  std::vector<std::string> shown;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// The step is the difference divided by the count in whole numbers: 10 / 3 gives 3, hence 0, 3, 6,
// 9 and then the final 10. Where it comes to 0, as in 3 / 10, only the final value is shown. In
// the last row the step of 47 lands on the largest int, so another addition would overflow.
const CountCase kCounts[] = {
    {"Up", 0, 100, 10, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "100"}},
    {"Down", 50, 20, 3, {"50", "40", "30", "20", "20"}},
    {"UnevenStep", 0, 10, 3, {"0", "3", "6", "9", "10"}},
    {"Equal", 7, 7, 5, {"7"}},
    {"DifferenceBelowCount", 0, 3, 10, {"3"}},
    {"ZeroCount", 0, 100, 0, {"100"}},
    {"NegativeCount", 0, 100, -10, {"100"}},
    {"NearTheTopOfTheRange", 2147483600, 2147483647, 1, {"2147483600", "2147483647", "2147483647"}},
};

class CountAnimation : public ActionTest, public ::testing::WithParamInterface<CountCase> {};
}  // namespace

TEST_P(CountAnimation, ShowsEachValueThenTheFinalOne) {
  const CountCase& c = GetParam();
  auto* text = make("label")->addComponent<FakeText>();
  NSAnimationExtend::startProgressAnimation(text, c.from, c.to, c.count, 0.05f);
  engine.runFrames(200, kStep);
  EXPECT_EQ(text->shown, c.shown);
  // No task may be left running once the final value is shown.
  EXPECT_EQ(engine.taskCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountAnimation, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, CountAnimationWaitsBetweenValues) {
  auto* text = make("label")->addComponent<FakeText>();
  NSAnimationExtend::startProgressAnimation(text, 0, 2, 2, 0.1f);
  // The first value is set within the call itself, before a frame has run.
  EXPECT_EQ(text->shown, (std::vector<std::string>{"0"}));
  engine.runFrames(3, kStep);
  EXPECT_EQ(text->shown.size(), 1u);
  // 13 frames make 0.26 s, enough for two waits of 0.1 s but not for a third.
  engine.runFrames(10, kStep);
  EXPECT_EQ(text->shown.size(), 3u);
}

TEST_F(ActionTest, CountAnimationNeedsATextWidget) {
  auto* o = make("plain");
  auto* notText = o->addComponent<FakeCanvasRenderer>();
  EXPECT_THROW(NSAnimationExtend::startProgressAnimation(notText, 0, 1, 1, 0.1f), std::invalid_argument);
}
