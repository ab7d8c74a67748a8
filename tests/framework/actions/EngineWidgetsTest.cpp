// The actions on the engine's own UI elements and renderers (not stand-ins).
#include "ActionTestSupport.h"
#include "engine/core/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace actiontest;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {
// Adds a canvas to the base fixture. Elements are placed under it unless a test names another
// parent.
class EngineWidgets : public ActionTest {
 protected:
  EngineWidgets() {
    // Set first, so the 960 by 640 screen is in place before the Canvas component is added.
    engine::Device::setScreenSize(960, 640);
    canvas = make("Canvas");
    canvas->addComponent<engine::Canvas>();
  }
  // Gives the object its RectTransform before a test adds components or takes a reference to the
  // transform. Tests that cast transform() to RectTransform depend on this.
  engine::SceneObject* element(const std::string& name, engine::Transform* parent = nullptr) {
    auto* o = make(name, parent ? parent : &canvas->transform());
    o->useTransform<engine::RectTransform>();
    return o;
  }
  engine::SceneObject* canvas = nullptr;
};
}  // namespace

// An image element has two separate alphas, one on its canvas renderer and one in the image's
// colour. The fade writes the first and the tint the second, so both can run at once and end at
// 0.25 and 0.5 without disturbing each other.
TEST_F(EngineWidgets, FadeActsOnTheCanvasRendererAndTintOnTheImage) {
  auto* o = element("icon");
  auto* img = o->addComponent<engine::Image>();
  // The test adds no CanvasRenderer itself; adding the Image has to bring one.
  auto* cr = o->getComponent<engine::CanvasRenderer>();
  ASSERT_NE(cr, nullptr);
  auto* child = element("child", &o->transform());
  child->addComponent<engine::Image>();
  TransformExtend::runAction(&o->transform(), std::make_shared<NSFadeTo>(0.25f, 0.1f));
  TransformExtend::runAction(&o->transform(), std::make_shared<NSTintTo>(Color{1, 0, 0, 0.5f}, 0.1f));
  steps(6);
  EXPECT_EQ(cr->alpha(), 0.25f);
  EXPECT_EQ(img->color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(child->getComponent<engine::CanvasRenderer>()->alpha(), 1.f);

  // Unlike the plain fade above, which left the child at 1, this one takes the child down to 0 as
  // well.
  TransformExtend::runAction(&o->transform(), std::make_shared<NSFadeAllTo>(0.f, 0.1f));
  steps(6);
  EXPECT_EQ(cr->alpha(), 0.f);
  EXPECT_EQ(child->getComponent<engine::CanvasRenderer>()->alpha(), 0.f);
}

TEST_F(EngineWidgets, AnchoredPositionSizeAndCurveOnARectTransform) {
  auto* o = element("panel");
  auto& rt = static_cast<engine::RectTransform&>(o->transform());
  rt.setAnchoredPosition({10, 10});
  rt.setSizeDelta({50, 50});
  TransformExtend::runAction(&rt, std::make_shared<NSMoveToAP>(Vector3{-20, 40, 0}, 0.1f));
  // Can run beside the move because the two write different properties. By adds to the size found
  // at the start: 50 + 50 = 100 and 50 - 10 = 40.
  TransformExtend::runAction(&rt, std::make_shared<NSResizeByAP>(Vector2{50, -10}, 0.1f));
  steps(6);
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{-20, 40}));
  EXPECT_EQ(rt.sizeDelta(), (Vector2{100, 40}));
  auto curve = std::make_shared<NSBezier>(Vector3{}, Vector3{0, 0, 0}, Vector3{5, 5, 0}, Vector3{5, 5, 0});
  TransformExtend::runAction(&rt, std::make_shared<NSBezierToAP>(curve, 0.1f));
  steps(6);
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{5, 5}));
}

// Hiding uses one switch per element: the sprite renderer and the image are disabled, while the
// label, which has neither, gets a canvas renderer alpha of 0. The icon's own canvas alpha
// therefore stays at 1.
TEST_F(EngineWidgets, VisibilityOfSpritesImagesAndOtherElements) {
  auto* sprite = make("sprite");
  auto* sr = sprite->addComponent<engine::SpriteRenderer>();
  auto* icon = element("icon");
  auto* img = icon->addComponent<engine::Image>();
  auto* label = element("label");
  label->addComponent<engine::Text>();
  auto* labelRenderer = label->getComponent<engine::CanvasRenderer>();
  for (auto* o : {sprite, icon, label}) TransformExtend::runAction(&o->transform(), std::make_shared<NSHide>());
  steps(1);
  EXPECT_FALSE(sr->enabled());
  EXPECT_FALSE(img->enabled());
  EXPECT_EQ(icon->getComponent<engine::CanvasRenderer>()->alpha(), 1.f);
  EXPECT_EQ(labelRenderer->alpha(), 0.f);
  // Works within the call, without a step, and reverses the hide through the same switches.
  for (auto* o : {sprite, icon, label}) TransformExtend::setTransformVisible(&o->transform(), true);
  EXPECT_TRUE(sr->enabled());
  EXPECT_TRUE(img->enabled());
  EXPECT_EQ(labelRenderer->alpha(), 1.f);
  EXPECT_TRUE(sprite->activeSelf());
}

// The fade changes a material that belongs to this sprite, so whoever else uses the shared one
// sees no change. Red, green and blue carry over and alpha alone moves.
TEST_F(EngineWidgets, FadeOfASpriteChangesItsOwnMaterials) {
  auto* o = make("sprite");
  auto* sr = o->addComponent<engine::SpriteRenderer>();
  auto shared = std::make_shared<engine::Material>();
  shared->color = Color{0.2f, 0.4f, 0.6f, 1.f};
  sr->setMaterial(shared);
  TransformExtend::runAction(&o->transform(), std::make_shared<NSFadeTo>(0.f, 0.1f));
  steps(6);
  EXPECT_EQ(sr->material()->color, (Color{0.2f, 0.4f, 0.6f, 0.f}));
  EXPECT_EQ(shared->color.a, 1.f);  // the shared material is left alone
}

TEST_F(EngineWidgets, CountAnimationOnAText) {
  auto* text = element("score")->addComponent<engine::Text>();
  NSAnimationExtend::startProgressAnimation(text, 0, 30, 3, 0.02f);
  // Here engine is an object, while in engine::Text it is the namespace: C++ ignores objects when
  // looking up a name before "::". The test checks the final text, not the values shown on the
  // way.
  engine.runFrames(20, kStep);
  EXPECT_EQ(text->text(), "30");
}
