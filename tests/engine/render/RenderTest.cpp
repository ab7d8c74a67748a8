/*
 * Checks what would be drawn without opening a window: tests build a small scene, let
 * DrawList::build() collect it for a 960 by 640 screen, and inspect the commands and vertices. The
 * fixture gives each test a fresh engine and a main camera at the world origin in x and y, so that
 * origin lands on pixel (480, 320). Particles depend on time, so their test advances the engine by
 * frames instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace engine::test {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::setScreenSize(960, 640);
    engine = std::make_unique<Engine>();
    SceneObject* cam = SceneObject::create("Main Camera");
    camera = cam->addComponent<Camera>();
    camera->setOrthographicSize(3.2f);  // 640 pixels = 6.4 units: 100 pixels per unit
    cam->transform().setPosition({0, 0, -10});
  }
  void TearDown() override { engine.reset(); }
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
};

TEST_F(RenderTest, CameraConvertsBothWays) {
  // At 100 pixels per unit, x is 480 + 100 = 580 and y is 320 - 50 = 270, so screen y grows
  // upwards. The z value is the distance from the camera, 0 - (-10) = 10, and has to be passed
  // back in to recover the world point.
  Vector3 s = camera->worldToScreenPoint({1.f, -0.5f, 0.f});
  EXPECT_NEAR(s.x, 580.f, 1e-3f);
  EXPECT_NEAR(s.y, 270.f, 1e-3f);
  EXPECT_NEAR(s.z, 10.f, 1e-4f);
  Vector3 w = camera->screenToWorldPoint({580.f, 270.f, 10.f});
  EXPECT_NEAR(w.x, 1.f, 1e-4f);
  EXPECT_NEAR(w.y, -0.5f, 1e-4f);
  EXPECT_NEAR(w.z, 0.f, 1e-4f);
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderTest, SpritesAreCollectedInSortingOrder) {
  auto sprite = Resources::shared().loadSprite("Images/UI/star");
  SceneObject* a = SceneObject::create("A");
  auto* ra = a->addComponent<SpriteRenderer>();
  ra->setSprite(sprite);
  ra->setSortingOrder(3);
  SceneObject* b = SceneObject::create("B");
  auto* rb = b->addComponent<SpriteRenderer>();
  rb->setSprite(sprite);
  // Red marks B's command, so the test can tell the two apart. B is created last but keeps order
  // 0, so it sorts ahead of A.
  rb->setColor({1, 0, 0, 1});
  DrawList list;
  list.build(960, 640);
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[0].vertices[0].color, (Color{1, 0, 0, 1}));  // B: order 0, drawn first
  EXPECT_EQ(list.commands()[1].order, 3);
  // A 64-pixel sprite at 100 pixels per unit, seen at 100 pixels per unit: 64 screen pixels, centred.
  float minX = 1e9f, maxX = -1e9f;
  for (auto& v : list.commands()[1].vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // The sprite is centred on pixel 480 and reaches 32 pixels each way: 480 - 32 = 448 and 480 + 32
  // = 512.
  EXPECT_NEAR(minX, 448.f, 1e-3f);
  EXPECT_NEAR(maxX, 512.f, 1e-3f);
}

TEST_F(RenderTest, MaterialsAreCopiedPerRenderer) {
  auto shared = std::make_shared<Material>();
  auto* r1 = SceneObject::create("R1")->addComponent<SpriteRenderer>();
  auto* r2 = SceneObject::create("R2")->addComponent<SpriteRenderer>();
  r1->setMaterial(shared);
  r2->setMaterial(shared);
  // Each renderer works on its own copy, so fading one leaves the other and the original material
  // opaque.
  r1->material()->color.a = 0.25f;
  EXPECT_FLOAT_EQ(r2->material()->color.a, 1.f);
  EXPECT_FLOAT_EQ(shared->color.a, 1.f);
}

TEST_F(RenderTest, LinePointsAreCheckedAndDrawn) {
  auto* line = SceneObject::create("Line")->addComponent<LineRenderer>();
  // Three points make indices 0 to 2 valid; index 3 throws instead of growing the line.
  line->setPositionCount(3);
  line->setPosition(1, {1, 1, 0});
  EXPECT_THROW(line->setPosition(3, {}), std::out_of_range);
  line->setPosition(2, {2, 0, 0});
  DrawList list;
  list.build(960, 640);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].vertices.size(), 12u);  // two segments of two triangles
}

TEST_F(RenderTest, ParticlesPlayStopAndDieOut) {
  auto* ps = SceneObject::create("Fx")->addComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  // 25 frames of 0.02 s make half a second, enough for some particles to appear.
  engine->runFrames(25, 0.02f);
  EXPECT_GT(ps->particleCount(), 0);
  // Stopping ends emission but leaves the living particles to age, so the system is no longer
  // playing yet still alive. After another 60 frames, 1.2 s, they have all expired.
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  engine->runFrames(60, 0.02f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

// Counts how often the GUI pass calls it and covers the screen with half-transparent black, giving
// the test one recognisable command.
class Fade : public GuiBehaviour {
 public:
  int calls = 0;
  void onGui() override {
    ++calls;
    ImmediateGui::setDepth(-1000);
    ImmediateGui::drawTexture({0, 0, 960, 640}, nullptr, {0, 0, 0, 0.5f});
  }
};

TEST_F(RenderTest, TheImmediatePassRunsOnlyWhenDrawingAndLiesOnTop) {
  auto* fade = SceneObject::create("Fade")->addComponent<Fade>();
  auto* r = SceneObject::create("S")->addComponent<SpriteRenderer>();
  r->setSprite(Resources::shared().loadSprite("Images/empty64"));
  r->setSortingOrder(100);
  engine->runFrames(3, 0.02f);
  EXPECT_EQ(fade->calls, 0);  // headless frames draw nothing
  DrawList list;
  list.build(960, 640);
  EXPECT_EQ(fade->calls, 1);
  ASSERT_EQ(list.commands().size(), 2u);
  // The sprite has sorting order 100, yet the GUI command still comes last: the group ranks above
  // the order within it.
  EXPECT_EQ(list.commands().back().group, 2);
  ImmediateGui::drawTexture({0, 0, 1, 1}, nullptr);  // outside the pass: nothing
  EXPECT_EQ(list.commands().size(), 2u);
}

}  // namespace engine::test
