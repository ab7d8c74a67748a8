/*
 * Loads registered scenes, directly and in the background, and checks which objects remain
 * afterwards. The fixture registers two scene builders in a shared registry and clears it after
 * each test. A load takes effect during `engine.step`, so objects are checked after a step rather
 * than right after the request.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {
struct SceneTest : ::testing::Test {
  void SetUp() override {
    SceneRegistry::shared().add(0, "First", [] { SceneObject::create("first-root"); });
    SceneRegistry::shared().add(1, "Second", [] {
      // The new scene's objects see the old ones still there while they wake.
      SceneObject::create(SceneObject::find("first-root") ? "second-root-saw-first" : "second-root");
    });
  }
  void TearDown() override { SceneRegistry::shared().clear(); }
  Engine engine;
};
}  // namespace

TEST_F(SceneTest, LoadReplacesObjectsExceptSurvivors) {
  engine.loadScene(0);
  engine.step(0.016f);
  EXPECT_EQ(engine.activeScene(), 0);
  auto* keeper = SceneObject::create("keeper");
  // The mark covers the whole subtree, so the child below is kept without being marked itself.
  keeper->markSurvivesLoad();
  auto* keeperChild = SceneObject::create("keeper-child", &keeper->transform());
  Handle<SceneObject> first(SceneObject::find("first-root"));
  ASSERT_TRUE(first);

  engine.loadScene(1);
  EXPECT_TRUE(first);  // until the end of the frame
  engine.step(0.016f);
  EXPECT_FALSE(first);
  EXPECT_NE(SceneObject::find("second-root-saw-first"), nullptr);
  EXPECT_EQ(SceneObject::find("keeper"), keeper);
  EXPECT_EQ(SceneObject::find("keeper/keeper-child"), keeperChild);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  // An unregistered index throws from the call itself, without waiting for a step.
  EXPECT_THROW(engine.loadScene(42), std::invalid_argument);
}

TEST_F(SceneTest, BackgroundLoadHoldsActivationUntilReleased) {
  engine.loadScene(0);
  engine.step(0.016f);
  engine.setBackgroundLoadFrames(2);
  auto load = engine.loadSceneAsync(1);
  load->setAllowActivation(false);
  // Ten frames are well past the two the load needs, so what holds it at 0.9 is the activation
  // flag and the old scene stays in place.
  engine.runFrames(10, 0.016f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.activeScene(), 0);
  EXPECT_NE(SceneObject::find("first-root"), nullptr);
  load->setAllowActivation(true);
  engine.step(0.016f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.f);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_EQ(SceneObject::find("first-root"), nullptr);
}
