// Every scene, with the boards it opens by itself, built headless at the window
// sizes a player may use, landscape and portrait: no button, text or board may
// leave the screen, nothing on a board's panel may sit on its frame and a text
// on a panel's light body must be dark enough to read. The scenes are the
// game's own (the adventure lobby with its round map, its round start board,
// activity lobbies, item shops and the boards its buttons open, the first round
// of the map with its pause board, a classic single-player run with its pause
// board, the two single-player lobbies with the boards their buttons open).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/records/LocalRecords.h"
#include "board/hud/HudButtons.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "lobby/shop/ItemShops.h"
#include "rounds/pause/BoardRoundPause.h"
#include "ScreenRects.h"
#include "single/community/SingleLobbyButtons.h"
#include "single/pause/BoardSingleRoundPause.h"
#include "single/pause/BtnSingleReturn.h"
#include "single/puzzle/BtnPuzzle.h"
#include "support/RoundsTestSupport.h"

namespace {

constexpr int StepsItem = 1;     // the in-round shop's item with two offers
constexpr int AlienBooster = 6;  // the coin shop's booster with two offers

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
    for (const scenefit::Outside& o : scenefit::offTheirPanels(PanelMargin))
      found_[static_cast<int>(scene)].insert(scenefit::describe(o));
  }
  // Opens a board the way a tap does and looks at it once it has moved in; closes it after.
  template <class Board>
  void lookAtBoard(NSSceneType scene, const std::function<void()>& open) {
    open();
    look(scene, 1.f);
    if (auto* b = board<Board>()) engine::SceneObject::destroyImmediate(&b->object());
    frame();
  }

  // The panel's frame takes 4 % of each side; what stands on it keeps clear of the frame.
  static constexpr float PanelMargin = 0.06f;

  std::map<int, std::set<std::string>> found_;
};

TEST_P(SceneFitTest, EveryButtonTextAndBoardOfEverySceneLiesOnTheScreen) {
  enter(NSSceneType::UpgradeApp);
  enter(NSSceneType::Logon);
  gm_->isFirstLogining = true;  // the guest reminder opens over the lobby
  enter(NSSceneType::Community);

  lookAtBoard<BoardRoundNewOrOld>(NSSceneType::Community, [&] {
    if (RoundInfo* first = node(1)) first->enterGameClick();
  });
  for (const char* activity : {"BoardActivityArcadeRound", "BoardActivityMemoryRound", "BoardActivityChallengeRound"}) {
    engine::Component* lobby = gm_->showBoard(activity, true);
    look(NSSceneType::Community, 1.f);
    if (lobby) engine::SceneObject::destroyImmediate(&lobby->object());
    frame();
  }
  lookAtBoard<BoardShop>(NSSceneType::Community, [&] {
    if (auto* shop = gm_->canvas()->show<BoardShop>()) shop->LoadData(StepsItem);
  });
  lookAtBoard<BoardMoneyShop>(NSSceneType::Community, [&] {
    if (auto* shop = gm_->canvas()->show<BoardMoneyShop>()) shop->LoadData(AlienBooster);
  });

  gm_->gameRound = 1;
  gm_->isLoadingData = false;
  enter(NSSceneType::CoreGame);
  lookAtBoard<BoardRoundPause>(NSSceneType::CoreGame, [&] {
    if (auto* back = board<BtnReturn>()) back->closeClick();
  });

  auto run = std::make_shared<SingleRoundData>();
  run->round = 1;
  run->roundType = SingleRoundType::Classic;
  run->difficulty = SingleRoundDifficulty::Easy;
  run->gameMode = SingleGameMode::Single;
  gm_->currentSingleRoundData = run;
  gm_->isLoadingSingleData = false;
  enter(NSSceneType::SingleGame);
  lookAtBoard<BoardSingleRoundPause>(NSSceneType::SingleGame, [&] {
    if (auto* back = board<BtnSingleReturn>()) back->closeClick();
  });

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

// The boards the adventure lobby's buttons open, each over the lobby: what they hold stays on their
// panel and on the screen.
TEST_P(SceneFitTest, TheLobbysBoardsKeepWhatTheyHoldOnTheirPanels) {
  const char* boards[] = {"BoardModel",
                          "BoardSetting",
                          "BoardSettingLanguage",
                          "BoardOpinion",
                          "BoardChangePlayerName",
                          "BoardEnterPlayerName",
                          "BoardBorderBadgeSelect",
                          "BoardSettingBindUser",
                          "BoardSettingBindUserChoose",
                          "BoardBindUserAccountPassword",
                          "BoardBindUserNewPassword",
                          "BoardChangeUserAccountPassword",
                          "BoardSettingLoadAccountPlayer",
                          "BoardSettingChangeUser",
                          "BoardEnergy",
                          "BoardShopEnergy",
                          "BoardExchangeMoney",
                          "BoardRecharge",
                          "BoardNotice",
                          "BoardNewVersion",
                          "BoardHelp",
                          "BoardHelpCapsDemo",
                          "BoardRoundOver",
                          "BoardAchievement",
                          "BoardMail",
                          "BoardMailItemConfirm",
                          "BoardBag"};
  enter(NSSceneType::Community);
  for (const char* name : boards) {
    SCOPED_TRACE(name);
    engine::Component* b = gm_->showBoard(name, true);
    ASSERT_NE(b, nullptr);
    look(NSSceneType::Community, 1.f);
    engine::SceneObject::destroyImmediate(&b->object());
    frame();
    ASSERT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  }
  std::string report;
  for (const std::string& item : found_[static_cast<int>(NSSceneType::Community)]) report += "\n  " + item;
  EXPECT_TRUE(report.empty()) << GetParam().width << " x " << GetParam().height << " leaves out:" << report;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SceneFitTest,
                         ::testing::Values(ScreenCase{"landscape960x640", 960, 640},
                                           ScreenCase{"landscape1280x720", 1280, 720},
                                           ScreenCase{"portrait640x960", 640, 960},
                                           ScreenCase{"landscape800x600", 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
