/*
 * Checks what a loading bar and an auto-hiding scrollbar show after given inputs and times. The
 * bar tests build a fresh bar with makeBar, call a setter or start the fill animation, then read
 * back the result. The fill is read in one of two ways: the plain forms move the fill's right
 * edge, the mask forms change the image's fill amount. The scrollbar test steps frames and tells
 * the start of a fade from its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSAutoHideScrollbar.h"
#include "framework/ui/NSLoadingBar.h"
#include "framework/ui/NSUIBuild.h"
#include "UiTestSupport.h"

namespace fwui::test {

// fillImage and marker are null until makeBar runs, which points them at the parts of the newest
// bar.
class LoadingBarTest : public UiTest {
 protected:
  // A 204-wide bar (200 to fill), its fill stretched over it, a caption and a marker.
  NSLoadingBar* makeBar() {
    engine::SceneObject* root = NSUIBuild::rect("Bar", &canvasTransform(), {204.f, 30.f});
    NSUIBuild::image(root, "Images/UI/barBackground");
    engine::SceneObject* fill = NSUIBuild::fill("Fill", &root->transform());
    fillImage = NSUIBuild::image(fill, "Images/UI/barFill");
    fillImage->setType(engine::Image::Type::Filled);
    marker = NSUIBuild::rect("Marker", &root->transform(), {10.f, 10.f});
    NSUIBuild::text(NSUIBuild::fill("Caption", &root->transform()), "", 20);
    return root->addComponent<NSLoadingBar>();
  }
  // Zero for a full bar and negative below that: a value of 0.29 gives -0.71 x 200 = -142, and a
  // value of -0.5 gives -300, past the empty mark.
  float rightOffset(NSLoadingBar* bar) const { return bar->top()->offsetMax().x; }
  engine::Image* fillImage = nullptr;
  engine::SceneObject* marker = nullptr;
};

struct FillCase {
  const char* op;
  float current, all;
  const char* caption;
  float value;  // the bar's value (or fill amount for the mask forms)
};

class LoadingBarFillTest : public LoadingBarTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LoadingBarFillTest, CaptionAndFill) {
  const FillCase& c = GetParam();
  NSLoadingBar* bar = makeBar();
  std::string op = c.op;
  bool mask = op == "setValueMask" || op == "loadingSetValueMask";
  if (op == "setValue") bar->setValue(c.current, c.all);
  if (op == "setValueWithoutText") bar->setValueWithoutText(c.current, c.all);
  if (op == "setValueMask") bar->setValueMask(c.current, c.all);
  if (op == "setStoneValue") bar->setStoneValue(c.current, c.all);
  if (op == "loadingSetValue") bar->loadingSetValue(c.current, c.all);
  if (op == "loadingSetValueMask") bar->loadingSetValueMask(c.current, c.all);
  EXPECT_EQ(bar->text()->text(), c.caption) << op;
  if (mask) {
    EXPECT_NEAR(fillImage->fillAmount(), c.value, 1e-5f) << op;
  } else {
    EXPECT_NEAR(bar->value(), c.value, 1e-5f) << op;
    // The right edge stands (1 - value) x 200 left of full.
    EXPECT_NEAR(rightOffset(bar), -(1.f - c.value) * 200.f, 1e-3f) << op;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LoadingBarFillTest,
    ::testing::Values(FillCase{"setValue", 2.9f, 10.f, "2/10", 0.29f}, FillCase{"setValue", 3.f, 0.f, "3/0", 0.f},
                      FillCase{"setValue", 15.f, 10.f, "15/10", 1.f}, FillCase{"setValue", -5.f, 10.f, "-5/10", -0.5f},
                      FillCase{"setValueWithoutText", 1.f, 4.f, "", 0.25f},
                      FillCase{"setValueMask", 1.f, 4.f, "1/4", 0.25f}, FillCase{"setValueMask", 1.f, 0.f, "1/0", 0.f},
                      FillCase{"setStoneValue", 10.f, 10.f, "可签约", 1.f},
                      FillCase{"setStoneValue", 4.f, 10.f, "4/10", 0.4f},
                      FillCase{"setStoneValue", 4.f, 0.f, "4/0", 0.f},
                      FillCase{"loadingSetValue", 130.f, 100.f, "100 %", 1.f},
                      FillCase{"loadingSetValue", 45.f, 100.f, "45 %", 0.45f},
                      FillCase{"loadingSetValue", 12.5f, 100.f, "12.5 %", 0.125f},
                      FillCase{"loadingSetValue", 45.f, 0.f, "45 %", 0.f},
                      FillCase{"loadingSetValueMask", 50.f, 100.f, "50 %", 0.5f}),
    [](const auto& info) { return std::string(info.param.op) + "_" + std::to_string(info.index); });

TEST_F(LoadingBarTest, TheMaskFormMovesTheMarkerAlongTheFill) {
  NSLoadingBar* bar = makeBar();
  // The marker's x is the filled share times the fill's size delta, less 30. A size delta of 200
  // would give 0.5 x 200 - 30 = 70; the drawn width plays no part.
  bar->loadingSetValueMask(50.f, 100.f);
  // The fill stretches over the bar: its size delta adds nothing, so the marker goes to -30.
  EXPECT_NEAR(marker->transform().localPosition().x, 0.5f * bar->top()->sizeDelta().x - 30.f, 1e-4f);
  EXPECT_FLOAT_EQ(marker->transform().localPosition().y, 35.f);
}

TEST_F(LoadingBarTest, TheFillAnimationStepsFromOldToTheValue) {
  NSLoadingBar* bar = makeBar();
  // The arguments are the new value, the old one and the total. Starting the task already puts the
  // bar at the old value, 2/10, before a frame has passed; three short frames later it has to be
  // somewhere in between.
  engine::TaskHandle task = bar->startTask(bar->setAnimationValue(8.f, 2.f, 10.f));
  EXPECT_NEAR(bar->value(), 0.2f, 1e-5f);
  frames(3, 0.02f);
  EXPECT_GT(bar->value(), 0.2f);
  EXPECT_LT(bar->value(), 0.8f);
  // At most 100 frames, so an animation that never ends fails the test instead of hanging it.
  ASSERT_TRUE(engine_->runUntil([&] { return task.done(); }, 100, 0.02f));
  EXPECT_NEAR(bar->value(), 0.8f, 1e-5f);
  EXPECT_EQ(bar->text()->text(), "8/10");
}

struct NothingToFill {
  const char* name;
  float current, old, all;
  float value;
};

class LoadingBarNothingToFillTest : public LoadingBarTest, public ::testing::WithParamInterface<NothingToFill> {};

TEST_P(LoadingBarNothingToFillTest, EndsAtOnceWithTheValue) {
  const NothingToFill& c = GetParam();
  NSLoadingBar* bar = makeBar();
  engine::TaskHandle task = bar->startTask(bar->setAnimationValue(c.current, c.old, c.all));
  // No frame has been stepped, so the animation must finish inside startTask.
  EXPECT_TRUE(task.done());
  EXPECT_NEAR(bar->value(), c.value, 1e-5f);
}

// Nothing is animated when the new value is not above the old one, when the total is 0 or when the
// bar is already full. The bar then jumps to its end: 3/10 = 0.3 for a step back from 5, and 12/10
// held to 1.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingBarNothingToFillTest,
                         ::testing::Values(NothingToFill{"currentEqualToOld", 5.f, 5.f, 10.f, 0.5f},
                                           NothingToFill{"backwardsJumps", 3.f, 5.f, 10.f, 0.3f},
                                           NothingToFill{"totalOfZero", 4.f, 0.f, 0.f, 0.f},
                                           NothingToFill{"alreadyFull", 12.f, 10.f, 10.f, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingBarTest, AnOldValueAboveTheTotalKeepsTheBar) {
  NSLoadingBar* bar = makeBar();
  // Gives the bar a value to keep: 0.3 afterwards shows that neither 5/10 nor 12/10 was applied.
  bar->setValue(3.f, 10.f);
  engine::LogCapture log;
  engine::TaskHandle task = bar->startTask(bar->setAnimationValue(5.f, 12.f, 10.f));
  EXPECT_TRUE(task.done());
  EXPECT_NEAR(bar->value(), 0.3f, 1e-5f);
  EXPECT_TRUE(log.contains("NSLoadingBar::setAnimationValue,  old:12 > all:10 ----- current:5"));
}

using ScrollbarTest = UiTest;

TEST_F(ScrollbarTest, TheBarShowsWhileTheListMovesAndHidesAfterwards) {
  engine::SceneObject* list = NSUIBuild::rect("List", &canvasTransform(), {300.f, 300.f});
  NSUIBuild::image(list, "Images/UI/panel");
  auto* scroll = list->addComponent<engine::ScrollRect>();
  engine::SceneObject* content = NSUIBuild::rect("Content", &list->transform(), {300.f, 1200.f});
  scroll->setContent(engine::RectTransform::of(*content));
  scroll->setHorizontal(false);
  engine::SceneObject* barObject = NSUIBuild::rect("Bar", &list->transform(), {16.f, 300.f}, {150.f, 0.f});
  NSUIBuild::image(barObject, "Images/UI/scrollbar");
  auto* bar = barObject->addComponent<engine::Scrollbar>();
  bar->setDirection(engine::Scrollbar::Direction::BottomToTop);
  scroll->setVerticalScrollbar(bar);
  // Comes after the scroll view and its bar are joined, since it looks for both in Start.
  auto* hider = list->addComponent<NSAutoHideScrollbar>();
  auto alpha = [&] { return barObject->getComponent<engine::CanvasRenderer>()->alpha(); };

  frames(2);
  EXPECT_TRUE(hider->isHide);
  frames(30);  // the hiding fade has ended
  EXPECT_FLOAT_EQ(alpha(), 0.f);

  // Continuous scrolling keeps it visible.
  for (int i = 0; i < 50; ++i) {
    scroll->setVerticalNormalizedPosition(1.f - 0.02f * static_cast<float>(i));
    frames(1);
  }
  EXPECT_FALSE(hider->isHide);
  EXPECT_FLOAT_EQ(alpha(), 1.f);
  // 1.5 s after the last movement it fades out over 0.5 s.
  frames(70);
  // 70 frames fall short of the 1.5 s and 80 pass it. isHide turns true as the fade begins, so the
  // alpha is read only after 30 more frames.
  EXPECT_FALSE(hider->isHide);
  frames(10);
  EXPECT_TRUE(hider->isHide);
  frames(30);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
}

TEST_F(ScrollbarTest, WithoutAScrollViewItOnlyLogs) {
  engine::LogCapture log;
  engine::SceneObject* list = NSUIBuild::rect("List", &canvasTransform(), {300.f, 300.f});
  list->addComponent<NSAutoHideScrollbar>();
  frames(2);
  EXPECT_TRUE(log.contains("NSAutoHideScrollbar::Start: scrollRect_ or scrollbar_ is not found!!"));
}

}  // namespace fwui::test
