// The board-game scene resumes the saved round when the round screens ask for
// it, and a round whose tables cannot be set up goes back to the adventure lobby.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/scenes/AppScenes.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "board/CoreGameScene.h"
#include "engine/core/SceneObject.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
void enterScene(BoardHarness& h) {
  AppScenes::registerAll();
  h.engine().loadScene(CoreGameScene::kSceneNumber);
  h.engine().runFrames(3, kStep);
}

// The record of a round as a finished fill left it.
std::string savedRound(const RoundFixture& f) {
  BoardHarness h;
  h.startRound(f, 6);
  h.runUntilIdle();
  return BoardServices::roundRecord(f.round);
}
}  // namespace

TEST(SceneRoundTest, LoadingDataResumesTheSavedRoundWithoutTheFill) {
  RoundFixture f;
  const std::string record = savedRound(f);
  ASSERT_FALSE(record.empty());
  BoardHarness h;
  BoardHarness::loadTables(f);
  GameManager::current()->isLoadingData = true;
  BoardServices::setGameRound(f.round);
  BoardServices::saveRoundRecord(f.round, record);
  enterScene(h);
  CoreGameManager* gm = CoreGameManager::existing();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->touchEnable);
  EXPECT_FALSE(gm->onAddCapsEndExed);
  EXPECT_EQ(gm->saveData->capDic.size(), 60u);
  engine::SceneRegistry::shared().clear();
}

TEST(SceneRoundTest, ARoundThatCannotBeSetUpGoesBackToTheLobby) {
  RoundFixture f;
  f.roundType = RoundType::Specified;
  f.reachParameter1 = "101,5|101,6";
  BoardHarness h;
  BoardHarness::loadTables(f);
  GameManager::current();
  BoardServices::setGameRound(f.round);
  enterScene(h);
  h.engine().runFrames(3, kStep);
  EXPECT_EQ(h.engine().activeScene(), static_cast<int>(NSSceneType::Community));
  engine::SceneRegistry::shared().clear();
}
