// The application's single-game scene (4) is built from the single board's
// template, and its controller starts the round handed over by the shell.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/scenes/AppScenes.h"
#include "board/BoardRandom.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "single/SingleGameManager.h"
#include "single/SingleGameScene.h"
#include "support/SingleHarness.h"

using namespace singletest;

// Loads the scene through the engine instead of the harness's own start. The tables, the seed and
// the run record are put in place before loadScene(), because the round starts from them without
// further calls. Frames then run until touch is on, which marks the board as filled.
TEST(SingleSceneEntryTest, SceneFourStartsTheHandedOverRoundOnTheTemplate) {
  SingleHarness h;
  SingleFixture f;
  f.round = 2;
  SingleHarness::loadTables(f);
  BoardRandom::seed(3);
  GameManager* game = GameManager::current();
  auto run = std::make_shared<SingleRoundData>();
  run->round = 2;
  run->roundType = SingleRoundType::Classic;
  run->difficulty = SingleRoundDifficulty::Easy;
  run->gameMode = SingleGameMode::Single;
  game->currentSingleRoundData = run;
  AppScenes::registerAll();
  h.engine().loadScene(SingleGameScene::kSceneNumber);
  // The manager does not exist until the scene is up, so the condition asks for it before reading
  // its touch flag.
  h.engine().runUntil([] { return SingleGameManager::existing() && SingleGameManager::existing()->touchEnable; }, 3000,
                      kStep);
  SingleGameManager* gm = SingleGameManager::existing();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(&gm->object(), engine::SceneObject::find(SingleGameManager::OBJ_NAME));
  EXPECT_EQ(gm->saveData->round, 2);
  EXPECT_EQ(gm->saveData->capDic.size(), 60u);
  EXPECT_NE(engine::SceneObject::find("ScenesSingleGameController"), nullptr);
  // The registry is shared, so the scenes registered here are taken out again.
  engine::SceneRegistry::shared().clear();
}
