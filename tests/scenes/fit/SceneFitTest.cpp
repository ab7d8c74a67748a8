// Every scene, with the boards it opens by itself, built headless at the window
// sizes a player may use, landscape and portrait: no button, text or board may
// leave the screen. The scenes are the game's own (the adventure lobby with its
// round map, the first round of the map, a classic single-player run, the two
// single-player lobbies with the boards their buttons open).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/records/LocalRecords.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "ScreenRects.h"
#include "single/community/SingleLobbyButtons.h"
#include "single/puzzle/BtnPuzzle.h"
#include "support/RoundsTestSupport.h"

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

class SceneFitTest : public roundstest::RoundsTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    scriptServer();
    player(1);
    engine::Device::setScreenSize(GetParam().width, GetParam().height);
  }

  // Loads `scene` and looks at it after the first second (boards opened by the scene have popped in or
  // slid in) and once more later (banners and boards that follow the first ones).
  void enter(NSSceneType scene) {
    gm_->LoadSceneLevel(scene);
    look(scene, 1.f);
    look(scene, 2.f);
  }
  void look(NSSceneType scene, float after) {
    advance(after);
    for (const scenefit::Outside& o : scenefit::outsideTheScreen(GetParam().width, GetParam().height))
      found_[static_cast<int>(scene)].insert(scenefit::describe(o));
  }

  std::map<int, std::set<std::string>> found_;
};

TEST_P(SceneFitTest, EveryButtonTextAndBoardOfEverySceneLiesOnTheScreen) {
  enter(NSSceneType::UpgradeApp);
  enter(NSSceneType::Logon);
  gm_->isFirstLogining = true;  // the guest reminder opens over the lobby
  enter(NSSceneType::Community);

  gm_->gameRound = 1;
  gm_->isLoadingData = false;
  enter(NSSceneType::CoreGame);

  auto run = std::make_shared<SingleRoundData>();
  run->round = 1;
  run->roundType = SingleRoundType::Classic;
  run->difficulty = SingleRoundDifficulty::Easy;
  run->gameMode = SingleGameMode::Single;
  gm_->currentSingleRoundData = run;
  gm_->isLoadingSingleData = false;
  enter(NSSceneType::SingleGame);

  enter(NSSceneType::SingleCommunity);
  SingleRunButton::doClick(SingleRoundType::Classic);  // the difficulty board
  look(NSSceneType::SingleCommunity, 1.f);

  enter(NSSceneType::PuzzleCommunity);
  if (auto* puzzle = board<BtnPuzzle>()) {
    puzzle->closeClick();  // the chapter map
    look(NSSceneType::PuzzleCommunity, 1.f);
  }

  std::string report;
  for (const auto& [scene, items] : found_)
    for (const std::string& item : items) report += "\n  scene " + std::to_string(scene) + ": " + item;
  EXPECT_TRUE(report.empty()) << GetParam().width << " x " << GetParam().height << " leaves out:" << report;
}

TEST_P(SceneFitTest, TheSingleLobbiesPanelsHoldTheirButtons) {
  for (NSSceneType scene : {NSSceneType::SingleCommunity, NSSceneType::PuzzleCommunity}) {
    gm_->LoadSceneLevel(scene);
    advance(1.f);
    engine::SceneObject* panel = engine::SceneObject::find("Panel");
    ASSERT_NE(panel, nullptr) << static_cast<int>(scene);
    std::string report;
    for (const scenefit::Outside& o : scenefit::buttonsOutside(*panel)) report += "\n  " + scenefit::describe(o);
    EXPECT_TRUE(report.empty()) << "scene " << static_cast<int>(scene) << ":" << report;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SceneFitTest,
                         ::testing::Values(ScreenCase{"landscape960x640", 960, 640},
                                           ScreenCase{"landscape1280x720", 1280, 720},
                                           ScreenCase{"portrait640x960", 640, 960},
                                           ScreenCase{"landscape800x600", 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
