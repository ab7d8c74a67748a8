/*
 * Steps scene behaviours through simulated time and checks what they leave on their objects:
 * overlay alpha, position, active state, sorting order, line points and rotation. The tests build
 * their own objects, start a behaviour by a call or by setting its fields, then advance with
 * frames(count, seconds) before reading the result. Input handlers are called directly with a
 * prepared event, so the rotation tests need no real pointer. Frame counts are chosen to stop
 * clearly before or after a time limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Assets.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "framework/behaviours/NSCameraFade.h"
#include "framework/behaviours/NSCameraShake.h"
#include "framework/behaviours/NSDepth.h"
#include "framework/behaviours/NSFollowers.h"
#include "framework/behaviours/NSFX.h"
#include "framework/behaviours/NSPulseBehaviours.h"
#include "framework/behaviours/NSRotate3D.h"
#include "framework/ui/NSUIBuild.h"
#include "UiTestSupport.h"

namespace fwui::test {

using BehavioursTest = UiTest;

TEST_F(BehavioursTest, CameraFadeInClearsOverTheDurationAndFadeOutStaysBlack) {
  auto* fade = engine::SceneObject::create("Fade")->addComponent<NSCameraFade>();
  fade->StartAlphaFade(engine::Color::black(), true, 1.f);
  EXPECT_FLOAT_EQ(fade->m_CurrentScreenOverlayColor.a, 1.f);
  // 25 frames of 0.02 s make 0.5 s, half of the 1 s fade, so alpha is 0.5. The next 30 frames
  // reach 1.1 s, where alpha must stop at exactly 0 and not go negative.
  for (int i = 0; i < 25; ++i) {
    frames(1, 0.02f);
    fade->onGui();
  }
  EXPECT_NEAR(fade->m_CurrentScreenOverlayColor.a, 0.5f, 1e-3f);
  for (int i = 0; i < 30; ++i) {
    frames(1, 0.02f);
    fade->onGui();
  }
  EXPECT_FLOAT_EQ(fade->m_CurrentScreenOverlayColor.a, 0.f);

  fade->StartAlphaFade(engine::Color::black(), false, 1.f);
  EXPECT_FLOAT_EQ(fade->m_CurrentScreenOverlayColor.a, 0.f);
  for (int i = 0; i < 60; ++i) {
    frames(1, 0.02f);
    fade->onGui();
  }
  EXPECT_FLOAT_EQ(fade->m_CurrentScreenOverlayColor.a, 1.f);

  // With a duration of 0 the overlay takes the given colour at once, keeping its alpha of 0.25,
  // although the fade-in flag is set.
  fade->StartAlphaFade(engine::Color{1.f, 0.f, 0.f, 0.25f}, true, 0.f);
  EXPECT_EQ(fade->m_CurrentScreenOverlayColor, (engine::Color{1.f, 0.f, 0.f, 0.25f}));
  EXPECT_EQ(fade->m_FadeTexture->rgba[0], 255);
}

TEST_F(BehavioursTest, CameraShakeShakesForThreeSecondsThenRests) {
  engine::SceneObject* cam = engine::SceneObject::create("Cam");
  cam->transform().setLocalPosition({1.f, 2.f, 3.f});
  auto* shake = cam->addComponent<NSCameraShake>();
  // After 1 s the shake is still running and the camera lies within 0.7 units of its start. The
  // next 25 frames bring the total to 3.5 s, past the 3 s shake, and the start position must then
  // be restored exactly.
  frames(10, 0.1f);
  EXPECT_GT(shake->shake, 0.f);
  engine::Vector3 p = cam->transform().localPosition();
  EXPECT_LE((p - engine::Vector3{1.f, 2.f, 3.f}).magnitude(), 0.7f + 1e-4f);
  frames(25, 0.1f);
  EXPECT_EQ(shake->shake, 0.f);
  EXPECT_EQ(cam->transform().localPosition(), (engine::Vector3{1.f, 2.f, 3.f}));
}

TEST_F(BehavioursTest, EffectsSwitchOffOrDestroyThemselves) {
  engine::SceneObject* a = engine::SceneObject::create("A");
  a->addComponent<NSFX>()->Init_Start(0.5f);
  engine::SceneObject* b = engine::SceneObject::create("B");
  auto* timed = b->addComponent<NSFXAutoTime>();
  timed->exeTime = 0.3f;
  timed->Init_Start();
  // A handle turns false once its object is destroyed, whereas the raw pointer would dangle.
  engine::Handle<engine::SceneObject> hb(b);
  // At 0.25 s both effects are alive. At 0.4 s the 0.3 s one has destroyed its object, and at 0.65
  // s the 0.5 s one has merely deactivated its own, so that object can still be queried.
  frames(5, 0.05f);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(hb);
  frames(3, 0.05f);
  EXPECT_FALSE(hb);
  frames(5, 0.05f);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(BehavioursTest, AFadePulseGoesFromOneToZeroAndBackEachSecond) {
  auto* img = NSUIBuild::image(NSUIBuild::rect("Pulse", &canvasTransform(), {10.f, 10.f}), "");
  img->object().addComponent<NSFadeBehaviour>();
  auto* cr = img->object().getComponent<engine::CanvasRenderer>();
  frames(26, 0.02f);  // a half period and a step
  EXPECT_LT(cr->alpha(), 0.1f);
  // 51 frames make 1.02 s, a full period, so alpha is back near 1. Another 25 reach 1.52 s, the
  // next low point.
  frames(25, 0.02f);
  EXPECT_GT(cr->alpha(), 0.9f);
  frames(25, 0.02f);
  EXPECT_LT(cr->alpha(), 0.1f);
}

TEST_F(BehavioursTest, FollowersKeepUpAfterEachFrame) {
  engine::SceneObject* target = engine::SceneObject::create("Target");
  engine::SceneObject* follower = engine::SceneObject::create("Follower");
  follower->transform().setPosition({0.f, 2.f, 0.f});
  follower->addComponent<NSFollowTransform>()->follow_ = target;
  // This frame runs while the follower is 2 units above the target. That offset must survive the
  // move: (5, 1, -2) plus (0, 2, 0) gives (5, 3, -2).
  frames(1);
  target->transform().setPosition({5.f, 1.f, -2.f});
  frames(1);
  EXPECT_EQ(follower->transform().position(), (engine::Vector3{5.f, 3.f, -2.f}));

  engine::SceneObject* trail = engine::SceneObject::create("Trail");
  auto* line = trail->addComponent<engine::LineRenderer>();
  auto* draw = trail->addComponent<NSDrawLineFollow>();
  draw->follow = target;
  draw->lr_ = line;
  // Starting records the first point at once, so three moves give four points and index 3 holds
  // the last target position.
  draw->startFollow();
  EXPECT_EQ(draw->followCount(), 1);
  for (int i = 1; i <= 3; ++i) {
    target->transform().setPosition({5.f + i, 1.f, -2.f});
    frames(1);
  }
  EXPECT_EQ(line->positionCount(), 4);
  EXPECT_EQ(line->getPosition(3), (engine::Vector3{8.f, 1.f, -2.f}));
  frames(1);  // the target stood still: no point added
  EXPECT_EQ(line->positionCount(), 4);
  draw->clear();
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(BehavioursTest, DepthSortsRenderersOrGivesAUiElementItsOwnCanvas) {
  engine::SceneObject* world = engine::SceneObject::create("World");
  auto* own = world->addComponent<engine::SpriteRenderer>();
  engine::SceneObject* kid = engine::SceneObject::create("Kid", &world->transform());
  auto* kidRenderer = kid->addComponent<engine::SpriteRenderer>();
  // The order set on the parent must also reach the renderer of its child.
  world->addComponent<NSDepth>()->order = 5;
  auto* ui = NSUIBuild::image(NSUIBuild::rect("Ui", &canvasTransform(), {10.f, 10.f}), "");
  ui->object().addComponent<NSDepth>()->order = 7;
  frames(1);
  EXPECT_EQ(own->sortingOrder(), 5);
  EXPECT_EQ(kidRenderer->sortingOrder(), 5);
  auto* canvas = ui->object().getComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 7);
  // maxOrder is static and so shared by all NSDepth objects, which is why it is checked as a lower
  // bound.
  EXPECT_GE(NSDepth::maxOrder, 7);
}

namespace {
class Spinner : public NSRotate3D {
 public:
  int doubleClicks = 0, ends = 0;
  void OnDoubleClick() override { ++doubleClicks; }
  void OnEndRotate() override { ++ends; }
};
// Maps an angle above 180 to its negative equal, so 341.5 reads as -18.5 and turns to either side
// compare directly.
float yaw(const engine::SceneObject* o) {
  float y = o->transform().eulerAngles().y;
  return y > 180.f ? y - 360.f : y;
}
}  // namespace

TEST_F(BehavioursTest, AFlickSpinsAtOnceThenSlowsToAStop) {
  engine::SceneObject* sphere = engine::SceneObject::create("Sphere");
  auto* spin = engine::SceneObject::create("Spin")->addComponent<Spinner>();
  spin->sphereTrans_ = sphere;
  frames(1);
  engine::PointerEventData e;
  spin->onPointerDown(e);
  e.delta = {100.f, 0.f};
  spin->onDrag(e);
  EXPECT_NEAR(yaw(sphere), -18.5f, 1e-3f);
  spin->onPointerUp(e);
  EXPECT_NEAR(spin->lastTouchDetal_.magnitude(), 8.f, 1e-4f);
  EXPECT_FLOAT_EQ(spin->rotateDuration_, 1.f);
  frames(1, 0.02f);
  // The first step after release turns by the flick of 8 scaled by the time left: 8 * 0.98 = 7.84,
  // giving about -26.34.
  EXPECT_NEAR(yaw(sphere), -18.5f - 8.f * (1.f - 0.02f), 1e-2f);
  // 60 more frames pass the 1 s rotation time, so the end callback has run exactly once and the
  // angle must stay put.
  frames(60, 0.02f);
  EXPECT_EQ(spin->ends, 1);
  float rest = yaw(sphere);
  frames(5, 0.02f);
  EXPECT_FLOAT_EQ(yaw(sphere), rest);
}

TEST_F(BehavioursTest, TwoReleasesCloseInTimeAndPlaceAreADoubleClick) {
  auto* spin = engine::SceneObject::create("Spin")->addComponent<Spinner>();
  engine::PointerEventData e;
  e.position = {100.f, 100.f};
  spin->onPointerUp(e);
  frames(10, 0.02f);  // 0.2 s
  e.position = {130.f, 100.f};
  spin->onPointerUp(e);
  EXPECT_EQ(spin->doubleClicks, 1);
  // The third release is at the same place as the second but 0.3 s later, so the count stays at 1.
  frames(15, 0.02f);  // 0.3 s
  spin->onPointerUp(e);
  EXPECT_EQ(spin->doubleClicks, 1);
}

}  // namespace fwui::test
