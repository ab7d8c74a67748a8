// The concrete actions: what each changes, By against To, and their failures.
#include <cmath>
#include <stdexcept>

#include "ActionTestSupport.h"

using namespace actiontest;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {
// Compares the axes one by one against an absolute tolerance, so a failure shows which axis is
// off. It suits values read partway through an action, where 32-bit sums rule out exact equality.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Runs f and returns the message of the std::exception it throws. An exception of another type is
// not caught here and fails the calling test.
template <typename F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  // An empty result means that nothing was thrown, which a caller can compare against as well.
  return "";
}
}  // namespace

// Halfway, x is 5 + 0.5 * 10 = 10. The full second takes 51 steps rather than 50 because of
// rounding in the sums, and the last step lands on exactly 15 with no rounding left over.
TEST_F(ActionTest, MoveByPassesTheMiddleAndEndsExactly) {
  auto* o = make("target");
  o->transform().setLocalPosition({5, 5, 0});
  TransformExtend::runAction(&o->transform(), std::make_shared<NSMoveBy>(Vector3{10, 0, 0}, 1.f));
  steps(25);  // 0.5 s in 32-bit sums
  expectNear(o->transform().localPosition(), {10, 5, 0}, 1e-3f);
  steps(26);
  EXPECT_EQ(o->transform().localPosition(), (Vector3{15, 5, 0}));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

// One action to repeat three times, with the state before and after. The start value and the
// result go through the property that which selects.
struct RepeatCase {
  const char* name;
  std::function<std::shared_ptr<NSFiniteTimeAction>()> make;
  Vector3 start;
  Vector3 expected;  // after three passes
  int which;         // 0 position, 1 scale, 2 euler angles
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

// ActionTest already is a GoogleTest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RepeatedByAndTo : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

// A By action adds its amount to wherever each pass begins, so three passes add up. A To action
// has a fixed goal, so the second and third passes change nothing.
TEST_P(RepeatedByAndTo, ByAccumulatesToStaysPut) {
  const RepeatCase& c = GetParam();
  auto* o = make("target");
  engine::Transform& t = o->transform();
  if (c.which == 0)
    t.setLocalPosition(c.start);
  else if (c.which == 1)
    t.setLocalScale(c.start);
  else
    t.setLocalEulerAngles(c.start);
  TransformExtend::runAction(&t, std::make_shared<NSRepeat>(c.make(), 3));
  // A 0.1 s pass takes 6 steps and a restart costs none, so 18 steps finish all three.
  steps(3 * 6);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&t), 0);
  Vector3 got = c.which == 0 ? t.localPosition() : (c.which == 1 ? t.localScale() : t.localEulerAngles());
  expectNear(got, c.expected, 1e-3f);
}

// MoveBy gives 1 + 3 * 2 = 7 in x, ScaleBy 1 + 3 * 0.5 = 2.5 and RotateBy 10 + 3 * 30 = 100.
// ScaleCurrentTo is a To by name but multiplies the current scale on each pass: 2 * 0.5 * 0.5 *
// 0.5 = 0.25. MoveTo sets z as well, taking it from 1 to 0.
const RepeatCase kRepeatCases[] = {
    {"MoveBy",
     [] {
       return std::make_shared<NSMoveBy>(Vector3{2, 1, 0}, 0.1f);
     },
     {1, 1, 1},
     {7, 4, 1},
     0},
    {"MoveTo",
     [] {
       return std::make_shared<NSMoveTo>(Vector3{2, 1, 0}, 0.1f);
     },
     {1, 1, 1},
     {2, 1, 0},
     0},
    {"ScaleBy", [] { return std::make_shared<NSScaleBy>(0.5f, 0.1f); }, {1, 1, 1}, {2.5f, 2.5f, 2.5f}, 1},
    {"ScaleTo", [] { return std::make_shared<NSScaleTo>(0.5f, 0.1f); }, {2, 2, 2}, {0.5f, 0.5f, 0.5f}, 1},
    {"ScaleCurrentTo",
     [] { return std::make_shared<NSScaleCurrentTo>(0.5f, 0.1f); },
     {2, 2, 2},
     {0.25f, 0.25f, 0.25f},
     1},
    {"RotateBy", [] { return std::make_shared<NSRotateBy>(30.f, 0.1f); }, {0, 0, 10}, {0, 0, 100}, 2},
    {"RotateTo", [] { return std::make_shared<NSRotateTo>(30.f, 0.1f); }, {0, 0, 10}, {0, 0, 30}, 2},
};
INSTANTIATE_TEST_SUITE_P(Actions, RepeatedByAndTo, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle is interpolated as a plain number, 350 * (1 - 0.5) = 175, with no wrap at 360. A
// caller who wants a short turn has to choose the target angle to suit.
TEST_F(ActionTest, RotateToGoesTheLongWayPerComponent) {
  auto* o = make("target");
  o->transform().setLocalEulerAngles({0, 0, 350});
  TransformExtend::runAction(&o->transform(), std::make_shared<NSRotateTo>(0.f, 0.2f));
  steps(5);  // half way: 175 the long way (the short way would read about 355)
  EXPECT_NEAR(o->transform().localEulerAngles().z, 175.f, 0.01f);
  steps(6);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 0.f, 1e-3f);
}

// With the same argument, 0.5, and the same start, 2, the first gives 2 + 0.5 = 2.5 and the second
// 2 * 0.5 = 1.
TEST_F(ActionTest, ScaleByAddsAndScaleCurrentToMultiplies) {
  auto* a = make("a");
  auto* b = make("b");
  a->transform().setLocalScale({2, 2, 2});
  b->transform().setLocalScale({2, 2, 2});
  TransformExtend::runAction(&a->transform(), std::make_shared<NSScaleBy>(0.5f, 0.1f));
  TransformExtend::runAction(&b->transform(), std::make_shared<NSScaleCurrentTo>(0.5f, 0.1f));
  steps(6);
  EXPECT_EQ(a->transform().localScale(), (Vector3{2.5f, 2.5f, 2.5f}));
  EXPECT_EQ(b->transform().localScale(), (Vector3{1, 1, 1}));
}

// The messages are compared in full, double spaces included, so rewording one in the constructors
// breaks this test.
TEST(ActionErrors, ConstructorsRefuseBadArguments) {
  EXPECT_EQ(errorOf([] { NSBlink(0, 1.f); }), "NSBlink::NSBlink blink count must > 0!");
  EXPECT_EQ(errorOf([] { NSBlink(-2, 1.f); }), "NSBlink::NSBlink blink count must > 0!");
  EXPECT_EQ(errorOf([] { NSScaleCurrentTo(-0.1f, 1.f); }),
            "NSScaleCurrentTo::NSScaleCurrentTo scaleAll  must between 0~1!");
  // One negative component is enough to refuse the vector, even with the other two valid.
  EXPECT_EQ(errorOf([] {
              NSScaleCurrentTo(Vector3{1, -1, 1}, 1.f);
            }),
            "NSScaleCurrentTo::NSScaleCurrentTo targetScale  must between 0~1!");
  EXPECT_EQ(errorOf([] { NSScaleCurrentTo(3.f, 1.f); }), "");  // above 1 is accepted
}

// The object has a plain transform and no renderer or image, so none of these actions finds what
// it works on. Starting happens inside runAction, which is why the caller gets the exception at
// once rather than during a later step.
TEST_F(ActionTest, StartFailuresReachTheCallerAndRegisterNothing) {
  auto* o = make("plain");
  engine::Transform* t = &o->transform();
  EXPECT_EQ(errorOf([&] { TransformExtend::runAction(t, std::make_shared<NSFadeTo>(0.f, 1.f)); }),
            "NSFadeTo::startWithTarget can not found CanvasRenderer!!");
  // This message includes the name of the object, here "plain".
  EXPECT_EQ(errorOf([&] { TransformExtend::runAction(t, std::make_shared<NSFadeAllTo>(0.f, 1.f)); }),
            "NSFadeAllTo(plain)::startWithTarget can not found CanvasRenderer!!");
  EXPECT_EQ(errorOf([&] { TransformExtend::runAction(t, std::make_shared<NSTintTo>(Color::red(), 1.f)); }),
            "NSTintTo::startWithTarget can not found UIWidget or Renderer!!");
  // The anchored-position, size and anchored-curve actions refuse a transform that is not a
  // rectangle, with std::invalid_argument instead of a message naming a component.
  EXPECT_THROW(TransformExtend::runAction(t, std::make_shared<NSMoveByAP>(Vector3{1, 1, 0}, 1.f)),
               std::invalid_argument);
  EXPECT_THROW(TransformExtend::runAction(t, std::make_shared<NSMoveToAP>(Vector3{1, 1, 0}, 1.f)),
               std::invalid_argument);
  EXPECT_THROW(TransformExtend::runAction(t, std::make_shared<NSResizeByAP>(Vector2{1, 1}, 1.f)),
               std::invalid_argument);
  EXPECT_THROW(TransformExtend::runAction(t, std::make_shared<NSResizeToAP>(Vector2{1, 1}, 1.f)),
               std::invalid_argument);
  EXPECT_THROW(TransformExtend::runAction(t, std::make_shared<NSBezierToAP>(std::make_shared<NSBezier>(), 1.f)),
               std::invalid_argument);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(t), 0);
}

// An anchored position has two axes, so the z of 99 is dropped: (10 + 5, 20 - 5) = (15, 15).
TEST_F(ActionTest, AnchoredPositionAndSizeActions) {
  auto* o = make("panel");
  auto& rect = o->useTransform<FakeRect>();
  rect.ap = {10, 20};
  rect.size = {100, 50};
  TransformExtend::runAction(&rect, std::make_shared<NSMoveByAP>(Vector3{5, -5, 99}, 0.1f));
  TransformExtend::runAction(&rect, std::make_shared<NSResizeToAP>(Vector2{200, 60}, 0.1f));
  steps(6);
  EXPECT_EQ(rect.ap, (Vector2{15, 15}));
  EXPECT_EQ(rect.size, (Vector2{200, 60}));
  TransformExtend::runAction(&rect, std::make_shared<NSMoveToAP>(Vector3{0, 0, 5}, 0.1f));
  TransformExtend::runAction(&rect, std::make_shared<NSResizeByAP>(Vector2{-100, 0}, 0.1f));
  steps(3);
  // Three steps are 0.06 s of 0.1 s, so 15 * (1 - 0.6) = 6 is left.
  EXPECT_NEAR(rect.ap.x, 6.f, 1e-4f);
  steps(3);
  EXPECT_EQ(rect.ap, (Vector2{0, 0}));
  EXPECT_EQ(rect.size, (Vector2{100, 60}));
  // The anchored actions leave the ordinary local position alone.
  EXPECT_EQ(o->transform().localPosition(), (Vector3{}));
}

TEST_F(ActionTest, FadeToFadesOwnCanvasRendererOnly) {
  auto* o = make("element");
  auto* own = o->addComponent<FakeCanvasRenderer>();
  auto* child = make("child", &o->transform())->addComponent<FakeCanvasRenderer>();
  own->colour = Color{1, 0.5f, 0.25f, 0.8f};
  TransformExtend::runAction(&o->transform(), std::make_shared<NSFadeTo>(0.f, 0.1f));
  steps(3);
  // 0.6 of the way from 0.8 to 0 leaves 0.8 * 0.4 = 0.32. The colour channels keep their values
  // throughout.
  EXPECT_NEAR(own->colour.a, 0.32f, 1e-5f);
  steps(3);
  EXPECT_EQ(own->colour, (Color{1, 0.5f, 0.25f, 0.f}));
  EXPECT_EQ(child->colour.a, 1.f);
}

TEST_F(ActionTest, FadeToFallsBackToMaterialsAndKeepsThemForRestarts) {
  auto* o = make("mesh");
  auto* r = o->addComponent<FakeRenderer>();
  r->mats = {std::make_shared<FakeMaterial>(), std::make_shared<FakeMaterial>()};
  r->mats[0]->colour = Color{1, 0, 0, 0.5f};
  r->mats[1]->colour = Color{0, 1, 0, 1.f};
  auto* inactive = make("hidden", &o->transform());
  auto* skipped = inactive->addComponent<FakeRenderer>();
  skipped->mats = {std::make_shared<FakeMaterial>()};
  // Done before the fade starts, because the materials are collected at the start.
  inactive->setActive(false);
  auto fade = std::make_shared<NSFadeTo>(1.f, 0.1f);
  TransformExtend::runAction(&o->transform(), fade);
  steps(6);
  EXPECT_EQ(r->mats[0]->colour, (Color{1, 0, 0, 1.f}));
  EXPECT_EQ(r->mats[1]->colour, (Color{0, 1, 0, 1.f}));  // all from the first material's alpha
  EXPECT_EQ(skipped->mats[0]->colour.a, 1.f);
  // A restart without a canvas renderer keeps the first start's materials and alpha.
  r->mats.clear();
  TransformExtend::runAction(&o->transform(), fade);
  steps(1);
  // Still running after one of its 6 steps, which shows that the restart was accepted.
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);
}

// The group has one starting alpha, taken from the first canvas renderer. Members with another
// alpha jump to the common value on the first step.
TEST_F(ActionTest, FadeAllToGivesEveryActiveDescendantTheFirstOnesAlpha) {
  auto* o = make("group");
  auto* a = o->addComponent<FakeCanvasRenderer>();
  auto* b = make("b", &o->transform())->addComponent<FakeCanvasRenderer>();
  auto* off = make("off", &o->transform());
  auto* c = off->addComponent<FakeCanvasRenderer>();
  off->setActive(false);
  a->colour.a = 0.5f;
  b->colour.a = 1.f;
  c->colour.a = 1.f;
  TransformExtend::runAction(&o->transform(), std::make_shared<NSFadeAllTo>(0.f, 0.1f));
  steps(1);
  // Both are at 0.5 * (1 - 0.2) = 0.4 after one step, although b began at 1.
  EXPECT_FLOAT_EQ(a->colour.a, b->colour.a);
  steps(5);
  EXPECT_EQ(a->colour.a, 0.f);
  EXPECT_EQ(b->colour.a, 0.f);
  EXPECT_EQ(c->colour.a, 1.f);
}

// The tint interpolates all four channels from the image's current colour. From 0, three of the
// steps give 0.6 for both red and alpha.
TEST_F(ActionTest, TintToPrefersTheImageAndIncludesAlpha) {
  auto* o = make("icon");
  auto* img = o->addComponent<FakeImage>();
  img->colour = Color{0, 0, 0, 0};
  TransformExtend::runAction(&o->transform(), std::make_shared<NSTintTo>(Color{1, 0.5f, 0, 1}, 0.1f));
  steps(3);
  EXPECT_NEAR(img->colour.r, 0.6f, 1e-5f);
  EXPECT_NEAR(img->colour.a, 0.6f, 1e-5f);
  steps(3);
  EXPECT_EQ(img->colour, (Color{1, 0.5f, 0, 1}));

  auto* p = make("label");
  auto* cr = p->addComponent<FakeCanvasRenderer>();
  // With no image present the tint falls back to the canvas renderer. A duration of 0 still takes
  // one step, which goes straight to the target colour.
  TransformExtend::runAction(&p->transform(), std::make_shared<NSTintTo>(Color{0, 0, 1, 1}, 0.f));
  steps(1);
  EXPECT_EQ(cr->colour, (Color{0, 0, 1, 1}));
}

// Three blinks are six toggles spread over 0.6 s, one for every 0.1 s. The number of toggles is
// even, so a renderer that starts visible ends visible.
TEST_F(ActionTest, BlinkTogglesTwicePerCountAndEndsVisible) {
  auto* o = make("blinker");
  auto* r = o->addComponent<FakeRenderer>();
  TransformExtend::runAction(&o->transform(), std::make_shared<NSBlink>(3, 0.6f));
  // Toggles when t reaches k/6 in 32-bit arithmetic: 0.1 s is only reached after 6 steps of 0.02 s, and
  // at most one toggle happens per step, so they fall on these steps; the sixth (t = 1) leaves it visible.
  std::vector<int> toggles;
  // Matches the renderer's starting state; otherwise step 1 would be recorded as a toggle.
  bool last = true;
  for (int i = 1; i <= 32; ++i) {
    steps(1);
    if (r->on != last) toggles.push_back(i);
    last = r->on;
  }
  EXPECT_EQ(toggles, (std::vector<int>{6, 11, 16, 20, 25, 31}));
  EXPECT_TRUE(r->on);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

// The first kind found is the one that gets changed: a has both a renderer and an image, and its
// image stays untouched. Hiding d, which has none of the three, does nothing, and its active flag
// stays set.
TEST_F(ActionTest, VisibilityUsesRendererThenImageThenCanvasRenderer) {
  auto* a = make("a");
  auto* ar = a->addComponent<FakeRenderer>();
  auto* ai = a->addComponent<FakeImage>();
  auto* b = make("b");
  auto* bi = b->addComponent<FakeImage>();
  auto* c = make("c");
  auto* cc = c->addComponent<FakeCanvasRenderer>();
  auto* d = make("d");
  for (auto* o : {a, b, c, d}) TransformExtend::setTransformVisible(&o->transform(), false);
  EXPECT_FALSE(ar->on);
  EXPECT_TRUE(ai->on);
  EXPECT_EQ(ai->colour.a, 1.f);
  EXPECT_FALSE(bi->on);
  EXPECT_EQ(bi->colour.a, 1.f);
  EXPECT_EQ(cc->colour.a, 0.f);
  EXPECT_TRUE(d->activeSelf());

  // Show and hide are instant, so the sequence gives each a step and both states can be observed.
  TransformExtend::runActions(&c->transform(), {std::make_shared<NSShow>(), std::make_shared<NSHide>()});
  steps(1);
  EXPECT_EQ(cc->colour.a, 1.f);
  steps(1);
  EXPECT_EQ(cc->colour.a, 0.f);
}

// At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8
// = 0.75. A t outside 0 to 1 is clamped to the nearer end.
TEST(Bezier, PointsAndDerivative) {
  Vector3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
  expectNear(NSBezier::GetPoint(p0, p1, p2, p3, 0.5f), {0.5f, 0.75f, 0});
  expectNear(NSBezier::GetPoint(p0, p1, p2, p3, -1.f), p0);
  expectNear(NSBezier::GetPoint(p0, p1, p2, p3, 2.f), p3);
  // The slope at the start is 3 * (p1 - p0) = (0, 3, 0). In the middle the rise and the fall
  // cancel, leaving 1.5 along x.
  expectNear(NSBezier::GetFirstDerivative(p0, p1, p2, p3, 0.f), {0, 3, 0});
  expectNear(NSBezier::GetFirstDerivative(p0, p1, p2, p3, 0.5f), {1.5f, 0, 0});
  expectNear(NSBezier::GetPoint(Vector2{0.25f, 0}, Vector2{0.75f, 0}, 0.5f), {0.5f, 0, 0});
  // On a straight line from (0,0,0) to (1,0,0) with evenly spaced points, x = t.
  NSBezier line({0, 0, 0}, {1.f / 3, 2, 0}, {2.f / 3, 2, 0}, {1, 0, 0});
  // Looks a point up by its x instead of by t. At x = 0.5, t is 0.5 too and y = (3/8 + 3/8) * 2 =
  // 1.5. The result is only close to the requested x, hence the wider tolerances.
  Vector3 q = NSBezier::GetPointY(line.p0, line.p1, line.p2, line.p3, 0.5f, 0.001f);
  EXPECT_NEAR(q.x, 0.5f, 0.006f);
  EXPECT_NEAR(q.y, 1.5f, 0.02f);
  expectNear(NSBezier::GetPointY(Vector2{0.25f, 0}, Vector2{0.75f, 0}, 0.3f), {0.3f, 0, 0}, 0.006f);
}

TEST_F(ActionTest, BezierActionsFollowTheirCurves) {
  auto* a = make("by");
  auto* b = make("to");
  a->transform().setLocalPosition({10, 0, 0});
  b->transform().setLocalPosition({10, 0, 0});
  // By treats the points as offsets from the starting position and ignores p0, which the 99s make
  // visible. The end is 10 + 1 = 11 in x.
  auto offsets = std::make_shared<NSBezier>(Vector3{99, 99, 99}, Vector3{0, 1, 0}, Vector3{1, 1, 0}, Vector3{1, 0, 0});
  auto curve = std::make_shared<NSBezier>(Vector3{}, Vector3{0, 1, 0}, Vector3{1, 1, 0}, Vector3{1, 0, 0});
  TransformExtend::runAction(&a->transform(), std::make_shared<NSBezierBy>(offsets, 0.1f));
  // To treats the points as positions and writes the target's position into the caller's curve
  // when it starts. Two To actions sharing one curve would overwrite each other's starting point.
  auto to = std::make_shared<NSBezierTo>(curve, 0.1f);
  TransformExtend::runAction(&b->transform(), to);
  EXPECT_EQ(offsets->p0, (Vector3{99, 99, 99}));  // the offset curve is not changed
  EXPECT_EQ(curve->p0, (Vector3{10, 0, 0}));      // the To curve takes the start position
  steps(6);
  EXPECT_EQ(a->transform().localPosition(), (Vector3{11, 0, 0}));
  EXPECT_EQ(b->transform().localPosition(), (Vector3{1, 0, 0}));
  // Started again, the To curve begins where the target now is.
  b->transform().setLocalPosition({4, 4, 0});
  TransformExtend::runAction(&b->transform(), to);
  EXPECT_EQ(curve->p0, (Vector3{4, 4, 0}));
  steps(3);
  // Three steps of 0.02 s out of 0.1 s put t at 0.6, measured on the curve with its new start.
  expectNear(b->transform().localPosition(), NSBezier::GetPoint({4, 4, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.6f));

  auto* ui = make("ui");
  auto& rect = ui->useTransform<FakeRect>();
  rect.ap = {3, 3};
  // The end point's z of 5 has no place in an anchored position and is dropped.
  auto apCurve = std::make_shared<NSBezier>(Vector3{}, Vector3{3, 10, 0}, Vector3{8, 10, 0}, Vector3{8, 3, 5});
  TransformExtend::runAction(&rect, std::make_shared<NSBezierToAP>(apCurve, 0.1f));
  steps(6);
  EXPECT_EQ(rect.ap, (Vector2{8, 3}));
}

// BackOut returns values above 1 on its way, about 1.0877 at half time, whereas a curve is defined
// for t from 0 to 1.
TEST_F(ActionTest, CurveActionsClampOvershootingEases) {
  auto* o = make("target");
  auto curve = std::make_shared<NSBezier>(Vector3{}, Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 0, 0});
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSEaseBackOut>(std::make_shared<NSBezierTo>(curve, 0.2f)));
  // Tracks the largest x over all 11 steps of the 0.2 s action, since an overshoot would occur on
  // the way and not at the end.
  float maxX = 0.f;
  for (int i = 0; i < 11; ++i) {
    steps(1);
    maxX = std::max(maxX, o->transform().localPosition().x);
  }
  EXPECT_LE(maxX, 1.f);
}
