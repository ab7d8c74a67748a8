/*
 * Checks rectangle geometry and canvas scaling with numbers that can be worked out by hand from
 * the fixture's 960 x 640 screen. The first tests set anchors, offsets, pivot and scale and read
 * sizes and positions straight back, with no engine step in between. The later ones add a
 * CanvasScaler to the fixture's canvas and compare the scale factor and the canvas size that
 * follows from it.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "UiFixture.h"

namespace engine::test {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasFillsTheScreen) {
  auto& rt = canvas_->rectTransform();
  EXPECT_EQ(rt.size(), (Vector2{960.f, 640.f}));
  // Half the screen size: the canvas centre in screen pixels, which is the offset that screen()
  // adds.
  EXPECT_EQ(rt.position(), (Vector3{480.f, 320.f, 0.f}));
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
  SceneObject* panel = rect("Panel", {0, 0}, {400, 200});
  SceneObject* fill = rect("Fill", {0, 0}, {0, 0}, &panel->transform());
  auto& f = fill->useTransform<RectTransform>();
  // With the anchors on the parent's corners, the offsets are insets from its edges: 400 - 20 =
  // 380 and 200 - 20 = 180. They stay fixed when the parent grows, giving 580 and 280.
  f.setAnchors({0, 0}, {1, 1});
  f.setOffsetMin({10, 10});
  f.setOffsetMax({-10, -10});
  EXPECT_EQ(f.size(), (Vector2{380.f, 180.f}));
  RectTransform::of(*panel)->setSizeDelta({600, 300});
  EXPECT_EQ(f.size(), (Vector2{580.f, 280.f}));
  EXPECT_EQ(f.localPosition(), (Vector3{0.f, 0.f, 0.f}));
}

TEST_F(RectTransformTest, AnchoredPositionIsMeasuredFromTheAnchors) {
  SceneObject* panel = rect("Panel", {0, 0}, {400, 200});
  SceneObject* corner = rect("Corner", {20, 30}, {50, 50}, &panel->transform());
  auto& c = *RectTransform::of(*corner);
  c.setAnchors({1, 1}, {1, 1});
  // The panel's upper right corner lies at {200, 100} from its centre, and the kept anchored
  // position {20, 30} is added to that.
  EXPECT_EQ(c.localPosition(), (Vector3{220.f, 130.f, 0.f}));
  // Moving by local position (as animations do) moves the anchored position.
  c.setLocalPosition({200.f, 100.f, 0.f});
  // {200, 100} is exactly the anchor point, so nothing is left over.
  EXPECT_EQ(c.anchoredPosition(), (Vector2{0.f, 0.f}));
  c.setPivot({0, 0});
  // rect() is relative to the pivot, so a pivot in the lower left corner makes it start at zero.
  EXPECT_EQ(c.rect(), (Rect{0, 0, 50, 50}));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPoints) {
  SceneObject* panel = rect("Panel", {100, -50}, {200, 100});
  auto& p = *RectTransform::of(*panel);
  Vector2 local;
  // Local points count from the panel's pivot at its centre: 150 - 100 = 50 across and nothing in
  // height.
  ASSERT_TRUE(p.screenPointToLocal(screen({150, -50}), local));
  EXPECT_FLOAT_EQ(local.x, 50.f);
  EXPECT_FLOAT_EQ(local.y, 0.f);
  // The panel covers x from 0 to 200 and y from -100 to 0, so these two points lie one unit inside
  // and one outside its right edge.
  EXPECT_TRUE(p.containsScreenPoint(screen({199, -1})));
  EXPECT_FALSE(p.containsScreenPoint(screen({201, -50})));
  p.setLocalScale({2, 2, 1});
  // Doubled about its centre at x = 100, the panel now reaches from -100 to 300.
  EXPECT_TRUE(p.containsScreenPoint(screen({290, -50})));
}

struct ScalerCase {
  const char* name;
  Vector2 screen;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float expected;
};

class CanvasScalerTest : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleFollowsTheScreenAgainstTheReference) {
  const ScalerCase& c = GetParam();
  // Changes the screen after SetUp has built the canvas, so the scaler has to work from the new
  // size. The setting is global; the next SetUp puts 960 x 640 back.
  Device::setScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  auto* scaler = canvasObject_->addComponent<CanvasScaler>();
  scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({960, 640});
  scaler->setScreenMatchMode(c.mode);
  scaler->setMatchWidthOrHeight(c.match);
  scaler->setReferencePixelsPerUnit(72);
  EXPECT_NEAR(canvas_->scaleFactor(), c.expected, 1e-4f);
  EXPECT_FLOAT_EQ(canvas_->referencePixelsPerUnit(), 72.f);
  Vector2 size = canvas_->rectTransform().size();
  // The canvas measures itself in scaled units: 1080 pixels at 1.6875 are 640 units, the reference
  // height.
  EXPECT_NEAR(size.x, c.screen.x / c.expected, 0.01f);
  EXPECT_NEAR(size.y, c.screen.y / c.expected, 0.01f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// For 1920 x 1080 the ratios to the reference are 1920 / 960 = 2 and 1080 / 640 = 1.6875. Expand
// takes the smaller, Shrink the larger, and the match value blends from width (0) to height (1).
// Halfway is the geometric mean, the root of 2 * 1.6875 = 1.8371, not the plain average of
// 1.84375.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScalerTest,
    ::testing::Values(ScalerCase{"expandAtTheReference", {960, 640}, Mode::Expand, 0, 1.f},
                      ScalerCase{"expandTwice", {1920, 1280}, Mode::Expand, 0, 2.f},
                      ScalerCase{"expandHeightLimits", {1920, 1080}, Mode::Expand, 0, 1.6875f},
                      ScalerCase{"expandWidthLimits", {1280, 1280}, Mode::Expand, 0, 1.3333334f},
                      ScalerCase{"shrink", {1920, 1080}, Mode::Shrink, 0, 2.f},
                      ScalerCase{"matchWidth", {1920, 1080}, Mode::MatchWidthOrHeight, 0, 2.f},
                      ScalerCase{"matchHeight", {1920, 1080}, Mode::MatchWidthOrHeight, 1, 1.6875f},
                      ScalerCase{"matchHalfway", {1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, 1.8371173f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ConstantPixelSizeUsesTheGivenFactor) {
  auto* scaler = canvasObject_->addComponent<CanvasScaler>();
  // No scale mode is set, so this rests on the scaler's default mode. 960 / 2 = 480 and 640 / 2 =
  // 320.
  scaler->setScaleFactor(2.f);
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 2.f);
  EXPECT_EQ(canvas_->rectTransform().size(), (Vector2{480.f, 320.f}));
}

}  // namespace engine::test
