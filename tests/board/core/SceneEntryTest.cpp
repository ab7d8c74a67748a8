// The application's board-game scene is built from the board's template and starts the round.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "board/CoreGameScene.h"
#include "engine/core/SceneObject.h"
#include "support/BoardHarness.h"

namespace boardtest {
namespace {

TEST(BoardSceneEntry, SceneThreeStartsTheRoundOnTheBoardTemplate) {
  BoardHarness harness;  // a fresh engine
  RoundFixture round;
  BoardHarness::loadTables(round);
  BoardRandom::seed(7);
  GameManager::current();
  BoardServices::setGameRound(round.round);
  AppScenes::registerAll();
  harness.engine().loadScene(CoreGameScene::kSceneNumber);
  harness.engine().runUntil([] { return CoreGameManager::existing() && CoreGameManager::existing()->onAddCapsEndExed; },
                            3000, kStep);
  CoreGameManager* gm = CoreGameManager::existing();
  ASSERT_NE(gm, nullptr);
  // One manager, on the template's own object.
  EXPECT_EQ(&gm->object(), engine::SceneObject::find(CoreGameManager::OBJ_NAME));
  EXPECT_TRUE(gm->onAddCapsEndExed);
  EXPECT_NE(engine::SceneObject::find("ScenesCoreGameController"), nullptr);
  engine::SceneRegistry::shared().clear();
}

}  // namespace
}  // namespace boardtest
