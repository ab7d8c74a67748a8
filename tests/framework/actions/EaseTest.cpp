// Every ease curve at t = 0, 0.5 and 1 against its formula, and eases driving actions.
#include <cmath>

#include "ActionTestSupport.h"

using namespace actiontest;
using engine::Vector3;

namespace {

// One row of the table: make wraps an inner action in the ease, and the numbers are what ease()
// must return. The end values are spelled out because the exponential curves do not all run from
// exactly 0 to exactly 1.
struct EaseCase {
  const char* name;
  std::function<std::shared_ptr<NSActionEase>(std::shared_ptr<NSActionInterval>)> make;
  float at0, atHalf, at1;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

using Inner = std::shared_ptr<NSActionInterval>;
// The BounceIn and BounceOut rows take their middle value from this curve, so they check how those
// eases are built on it. The curve itself is checked at fixed points further down.
float bounce(float t) { return NSEaseBounce::bounceTime(t); }
constexpr float kPi = 3.1415927f;

// Middle values worked out: In2 is 0.5^2 = 0.25 and Out2 is 0.5^(1/2) = 0.7071. ExponentialIn is
// 2^-5 - 0.001 = 0.03025, and the same offset leaves it at 0.999 at the end. ExponentialInOut
// misses both ends by 2^-11. The elastic rows use a period of 0.3 and a shift of a quarter of it,
// 0.075, giving -0.015625 for In and 1.015625 for Out. BackIn dips to -0.0877 and BackOut rises to
// 1.0877.
const EaseCase kEases[] = {
    {"In2", [](Inner i) { return std::make_shared<NSEaseIn>(i, 2.f); }, 0.f, 0.25f, 1.f},
    {"Out2", [](Inner i) { return std::make_shared<NSEaseOut>(i, 2.f); }, 0.f, 0.70710677f, 1.f},
    {"InOut3", [](Inner i) { return std::make_shared<NSEaseInOut>(i, 3.f); }, 0.f, 0.5f, 1.f},
    {"ExponentialIn", [](Inner i) { return std::make_shared<NSEaseExponentialIn>(i); }, 0.f,
     std::pow(2.f, -5.f) - 0.001f, 0.999f},
    {"ExponentialOut", [](Inner i) { return std::make_shared<NSEaseExponentialOut>(i); }, 0.f,
     1.f - std::pow(2.f, -5.f), 1.f},
    {"ExponentialInOut", [](Inner i) { return std::make_shared<NSEaseExponentialInOut>(i); }, 0.00048828125f, 0.5f,
     0.99951171875f},
    {"SineIn", [](Inner i) { return std::make_shared<NSEaseSineIn>(i); }, 0.f, 1.f - std::cos(kPi / 4.f), 1.f},
    {"SineOut", [](Inner i) { return std::make_shared<NSEaseSineOut>(i); }, 0.f, std::sin(kPi / 4.f), 1.f},
    {"SineInOut", [](Inner i) { return std::make_shared<NSEaseSineInOut>(i); }, 0.f, 0.5f, 1.f},
    {"ElasticIn", [](Inner i) { return std::make_shared<NSEaseElasticIn>(i); }, 0.f,
     -std::pow(2.f, -5.f) * std::sin((-0.5f - 0.075f) * 6.2831855f / 0.3f), 1.f},
    {"ElasticOut", [](Inner i) { return std::make_shared<NSEaseElasticOut>(i); }, 0.f,
     std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 6.2831855f / 0.3f) + 1.f, 1.f},
    {"ElasticInOut", [](Inner i) { return std::make_shared<NSEaseElasticInOut>(i); }, 0.f,
     0.5f * std::sin((0.f - 0.075f) * 6.2831855f / 0.3f) + 1.f, 1.f},
    {"BounceIn", [](Inner i) { return std::make_shared<NSEaseBounceIn>(i); }, 0.f, 1.f - bounce(0.5f), 1.f},
    {"BounceOut", [](Inner i) { return std::make_shared<NSEaseBounceOut>(i); }, 0.f, bounce(0.5f), 1.f},
    {"BounceInOut", [](Inner i) { return std::make_shared<NSEaseBounceInOut>(i); }, 0.f, 0.5f, 1.f},
    {"BackIn", [](Inner i) { return std::make_shared<NSEaseBackIn>(i); }, 0.f, 0.25f * (2.70158f * 0.5f - 1.70158f),
     1.f},
    {"BackOut", [](Inner i) { return std::make_shared<NSEaseBackOut>(i); }, 0.f,
     0.25f * (2.70158f * -0.5f + 1.70158f) + 1.f, 1.f},
    {"BackInOut", [](Inner i) { return std::make_shared<NSEaseBackInOut>(i); }, 0.f, 0.5f, 1.f},
};

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(EaseCurves, MatchTheirFormulas) {
  const EaseCase& c = GetParam();
  // The delay is never started. It is there because an ease needs an action to wrap, and ease() is
  // called directly.
  auto ease = c.make(std::make_shared<NSDelayTime>(1.f));
  EXPECT_NEAR(ease->ease(0.f), c.at0, 1e-6f);
  EXPECT_NEAR(ease->ease(0.5f), c.atHalf, 1e-6f);
  EXPECT_NEAR(ease->ease(1.f), c.at1, 1e-6f);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(All, EaseCurves, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

// Past 4/11 the samples 6/11, 9/11 and 10.5/11 are the lowest points of the later arcs, midway
// between 4/11, 8/11, 10/11 and 1. Each low is four times closer to 1 than the one before: 1 -
// 1/4, 1 - 1/16, 1 - 1/64.
TEST(EaseCurves, BounceArcsMeetAtTheirBreaks) {
  EXPECT_EQ(NSEaseBounce::bounceTime(0.f), 0.f);
  EXPECT_NEAR(NSEaseBounce::bounceTime(0.36363637f), 1.f, 1e-6f);  // first reaches 1 at 4/11
  EXPECT_NEAR(NSEaseBounce::bounceTime(0.54545456f), 0.75f, 1e-6f);
  EXPECT_NEAR(NSEaseBounce::bounceTime(0.8181818f), 0.9375f, 1e-6f);
  EXPECT_NEAR(NSEaseBounce::bounceTime(0.95454544f), 0.984375f, 1e-6f);
  EXPECT_NEAR(NSEaseBounce::bounceTime(1.f), 1.f, 1e-6f);
}

// Calling ease() can change the object: the first t between the ends replaces a period of 0 with
// 0.3 * 1.5 = 0.45, and period() reports that from then on.
TEST(EaseCurves, ElasticInOutReplacesAZeroPeriodForGood) {
  NSEaseElasticInOut e(std::make_shared<NSDelayTime>(1.f), 0.f);
  e.ease(0.f);
  EXPECT_EQ(e.period(), 0.f);  // the ends do not touch it
  e.ease(0.25f);
  EXPECT_EQ(e.period(), 0.45000002f);
  EXPECT_EQ(NSEaseElasticIn(std::make_shared<NSDelayTime>(1.f)).period(), 0.3f);
}

// The curve peaks at about 1.1, so a scale going from 0.5 to 1 gets to roughly 0.5 + 0.5 * 1.1 =
// 1.05 before it settles.
TEST_F(ActionTest, BackOutScaleOvershootsAndSettlesExactly) {
  auto* o = make("board");
  o->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  TransformExtend::runAction(&o->transform(), std::make_shared<NSEaseBackOut>(std::make_shared<NSScaleTo>(1.f, 0.2f)));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);  // the inner action is not scheduled
  float peak = 0.f;
  // The 0.2 s take 11 steps, so the last round of the loop is the one that finishes the action.
  for (int i = 0; i < 11; ++i) {
    steps(1);
    peak = std::max(peak, o->transform().localScale().x);
  }
  EXPECT_GT(peak, 1.f);
  EXPECT_EQ(o->transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

// The curve gives 0.999 at t = 1, so the move ends at 100 * 0.999 = 99.9. The 10 steps are more
// than the 6 needed, so waiting longer does not close the gap.
TEST_F(ActionTest, ExponentialInStopsJustShort) {
  auto* o = make("target");
  auto inner = std::make_shared<NSMoveTo>(Vector3{100, 0, 0}, 0.1f);
  TransformExtend::runAction(&o->transform(), std::make_shared<NSEaseExponentialIn>(inner));
  steps(10);
  EXPECT_NEAR(o->transform().localPosition().x, 99.9f, 1e-4f);
  EXPECT_FALSE(inner->readyForDeleting());  // the inner action never reaches its own end
}

TEST_F(ActionTest, EaseStepsItsInnerActionWithTheCurve) {
  auto* o = make("target");
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSEaseIn>(std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 1.f), 2.f));
  steps(25);  // t just under 0.5
  EXPECT_NEAR(o->transform().localPosition().x, 0.25f, 1e-3f);
}

// The ease steps the spawn and the spawn steps its children, all by direct calls, so just the
// outermost action is registered. SineOut ends on 1, which lets both children reach their exact
// targets.
TEST_F(ActionTest, EaseOfASpawnStepsAllItsChildren) {
  auto* o = make("target");
  auto* cr = o->addComponent<FakeCanvasRenderer>();
  TransformExtend::runAction(
      &o->transform(),
      std::make_shared<NSEaseSineOut>(std::make_shared<NSSpawn>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
          std::make_shared<NSMoveBy>(Vector3{2, 0, 0}, 0.1f), std::make_shared<NSFadeTo>(0.f, 0.1f)})));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);
  steps(6);
  EXPECT_EQ(o->transform().localPosition(), (Vector3{2, 0, 0}));
  EXPECT_EQ(cr->colour.a, 0.f);
}
