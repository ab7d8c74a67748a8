/*
 * Supplies the online game's part of the pause board: its layout, how its round resumes, and how
 * restart and return leave it. PauseBoard does the common work and calls showRoundRules from its
 * start and resumeRound from its ResumeClick. Restart and return both set a hand-over and save
 * achievements before leaving for the lobby. The second board here only starts an energy flight
 * towards its restart button.
 */
#include "rounds/pause/BoardRoundPause.h"

#include "app/counters/EnergyGameCurrencyController.h"
#include "app/GameManager.h"
#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRoundPause);
ENGINE_REGISTER_COMPONENT(BoardRoundPauseRestart);

namespace {
// A backdrop that resumes, and a panel that slides down from above the screen to the middle.
engine::TemplateRegistration pauseTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRoundPause", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardRoundPause", parent);
      // The component comes first because buildFrame hangs the backdrop and panel under its
      // transform; the buttons then go on the returned panel and slide with it.
      auto* board = root->addComponent<BoardRoundPause>();
      engine::Transform* p = board->buildFrame({600.f, 420.f}, 155.f);
      // Two columns clear of the panel's frame, the switches a little apart below.
      const engine::Vector2 size{220.f, 64.f};
      board->resumeButton_ =
          NSUIBuild::button("resumeButton_", p, size, {-125.f, 80.f}, "Images/UI/buttonGreen", "继续游戏");
      board->restartButton_ =
          NSUIBuild::button("restartButton_", p, size, {125.f, 80.f}, "Images/UI/buttonYellow", "重新开始");
      board->returnButton_ =
          NSUIBuild::button("returnButton_", p, size, {-125.f, -5.f}, "Images/UI/buttonRed", "返回地图");
      board->helpButton_ = NSUIBuild::button("helpButton_", p, size, {125.f, -5.f}, "Images/UI/button", "帮助");
      board->buildSwitches(p, size, -110.f);
      // Comes last, since binding happens once and needs the backdrop, menu and switch buttons in
      // place.
      board->bindButtons();
      return root;
    });

// The energy counter the flight starts from, and the restart button it flies to.
engine::TemplateRegistration pauseRestartTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRoundPauseRestart", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardRoundPauseRestart", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* counter = NSUIBuild::rect("Energy", &root->transform(), {200.f, 60.f}, {0.f, 420.f});
      NSUIBuild::image(NSUIBuild::rect("Icon", &counter->transform(), {56.f, 56.f}, {-60.f, 0.f}), "Images/UI/energy");
      counter->addComponent<EnergyGameCurrencyController>();
      auto* board = root->addComponent<BoardRoundPauseRestart>();
      board->restartButton_ = NSUIBuild::button("restartButton_", &root->transform(), {300.f, 70.f}, {0.f, 0.f},
                                                "Images/UI/buttonYellow", "重新开始");
      return root;
    });

}  // namespace

void BoardRoundPause::showRoundRules() {
  // Runs once, when the board starts; nothing here makes the button interactable again.
  if (RoundScreens::isActivityRound(RoundScreens::roundTypeInPlay()))
    if (engine::Button* restart = restartButton_.get()) restart->setInteractable(false);
}

void BoardRoundPause::resumeRound() {
  if (CoreGameManager* round = RoundScreens::roundInPlay()) round->resumeGame();
}

void BoardRoundPause::RestartClick() {
  if (isExe) return;
  // The button of an activity round is not interactable; a call by another way is refused too.
  if (RoundScreens::isActivityRound(RoundScreens::roundTypeInPlay())) return;
  // Blocks a nested call while the steps below run; it is released at the end.
  isExe = true;
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  // One id serves both calls: the stored game of this round is cleared, and the same round is
  // handed over to be started again.
  const int round = RoundScreens::roundIdInPlay();
  gm->clearGameData(round);
  RoundScreens::handOverRestart(round);
  gm->saveAchieveDataToServer();
  RoundScreens::leaveForLobby();
  isExe = false;
}

void BoardRoundPause::ReturnClick() {
  // Works for every round type and, unlike RestartClick, does not clear the round's game data.
  RoundScreens::handOverReturn();
  RoundScreens::tapSound();
  GameManager::current()->saveAchieveDataToServer();
  RoundScreens::leaveForLobby();
}

void BoardRoundPauseRestart::start() {
  engine::Button* restart = restartButton_.get();
  // Without a restart button the flight gets a null target.
  GameManager::current()->playAnimatorEnergy(&transform(), restart ? &restart->transform() : nullptr);
}
