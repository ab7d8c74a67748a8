#include "rounds/pause/BoardRoundPause.h"

#include "app/counters/EnergyGameCurrencyController.h"
#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRoundPause);
ENGINE_REGISTER_COMPONENT(BoardRoundPauseRestart);

namespace {
constexpr const char* HelpBoard = "BoardHelp";

// A backdrop that resumes, and a panel that slides down from above the screen to the middle.
engine::TemplateRegistration pauseTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRoundPause", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardRoundPause", parent);
      auto* board = root->addComponent<BoardRoundPause>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("board_", &root->transform(), {600.f, 420.f}, {0.f, 1200.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      board->board_ = panel;
      engine::Transform* p = &panel->transform();
      NSUIBuild::text(NSUIBuild::rect("Title", p, {460.f, 60.f}, {0.f, 155.f}), "暂停", 38,
                      engine::Color::bytes(70, 52, 30));
      // Two columns clear of the panel's frame, the switches a little apart below.
      const engine::Vector2 size{220.f, 64.f};
      board->resumeButton_ =
          NSUIBuild::button("resumeButton_", p, size, {-125.f, 80.f}, "Images/UI/buttonGreen", "继续游戏");
      board->restartButton_ =
          NSUIBuild::button("restartButton_", p, size, {125.f, 80.f}, "Images/UI/buttonYellow", "重新开始");
      board->returnButton_ =
          NSUIBuild::button("returnButton_", p, size, {-125.f, -5.f}, "Images/UI/buttonRed", "返回地图");
      board->helpButton_ = NSUIBuild::button("helpButton_", p, size, {125.f, -5.f}, "Images/UI/button", "帮助");
      board->musicOnButton_ =
          NSUIBuild::button("musicOnButton_", p, size, {-125.f, -110.f}, "Images/UI/buttonGreen", "音乐:开");
      board->musicOffButton_ =
          NSUIBuild::button("musicOffButton_", p, size, {-125.f, -110.f}, "Images/UI/buttonGray", "音乐:关");
      board->soundEffectOnButton_ =
          NSUIBuild::button("soundEffectOnButton_", p, size, {125.f, -110.f}, "Images/UI/buttonGreen", "音效:开");
      board->soundEffectOffButton_ =
          NSUIBuild::button("soundEffectOffButton_", p, size, {125.f, -110.f}, "Images/UI/buttonGray", "音效:关");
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

void bind(engine::Handle<engine::Button>& button, engine::Handle<BoardRoundPause> self,
          void (BoardRoundPause::*handler)()) {
  if (engine::Button* b = button.get())
    b->onClick.addListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
}

LocalSettingsData* settings() {
  GameManager* gm = GameManager::current();
  if (!gm->localSettingsData) gm->localSettingsData = std::make_shared<LocalSettingsData>();
  return gm->localSettingsData.get();
}
}  // namespace

void BoardRoundPause::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardRoundPause> self(this);
  bind(resumeButton_, self, &BoardRoundPause::ResumeClick);
  bind(blackButton_, self, &BoardRoundPause::ResumeClick);
  bind(restartButton_, self, &BoardRoundPause::RestartClick);
  bind(returnButton_, self, &BoardRoundPause::ReturnClick);
  bind(musicOnButton_, self, &BoardRoundPause::musicOnClick);
  bind(musicOffButton_, self, &BoardRoundPause::musicOffClick);
  bind(soundEffectOnButton_, self, &BoardRoundPause::soundEffectOnClick);
  bind(soundEffectOffButton_, self, &BoardRoundPause::soundEffectOffClick);
  bind(helpButton_, self, &BoardRoundPause::helpClick);
}

void BoardRoundPause::start() {
  bindButtons();
  if (engine::SceneObject* panel = board_.get()) {
    const engine::Vector3 at = panel->transform().localPosition();
    TransformExtend::runAction(&panel->transform(),
                               std::make_shared<NSMoveTo>(engine::Vector3{at.x, 0.f, at.z}, SlideDuration));
  }
  showSwitches();
  if (RoundScreens::isActivityRound(RoundScreens::roundTypeInPlay()))
    if (engine::Button* restart = restartButton_.get()) restart->setInteractable(false);
  GameManager::current()->pauseBackgroudMusic();
}

void BoardRoundPause::showSwitches() {
  const LocalSettingsData* s = settings();
  const bool music = s->music == SoundState::On;
  const bool effects = s->soundEffect == SoundState::On;
  RoundScreens::setShown(musicOnButton_.get(), music);
  RoundScreens::setShown(musicOffButton_.get(), !music);
  RoundScreens::setShown(soundEffectOnButton_.get(), effects);
  RoundScreens::setShown(soundEffectOffButton_.get(), !effects);
}

void BoardRoundPause::applySettings() {
  showSwitches();
  GameManager* gm = GameManager::current();
  gm->refreshLocalSettingData();
  gm->saveLocalSettingsData();
}

void BoardRoundPause::ResumeClick() {
  RoundScreens::tapSound();
  GameManager::current()->resumeBackgroudMusic();
  if (CoreGameManager* round = RoundScreens::roundInPlay()) round->resumeGame();
  NSUIExtend::CCClose(&transform());
}

void BoardRoundPause::RestartClick() {
  if (isExe) return;
  // The button of an activity round is not interactable; a call by another way is refused too.
  if (RoundScreens::isActivityRound(RoundScreens::roundTypeInPlay())) return;
  isExe = true;
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  const int round = RoundScreens::roundIdInPlay();
  gm->clearGameData(round);
  RoundScreens::handOverRestart(round);
  gm->saveAchieveDataToServer();
  RoundScreens::leaveForLobby();
  isExe = false;
}

void BoardRoundPause::ReturnClick() {
  RoundScreens::handOverReturn();
  RoundScreens::tapSound();
  GameManager::current()->saveAchieveDataToServer();
  RoundScreens::leaveForLobby();
}

void BoardRoundPause::musicOnClick() {
  settings()->music = SoundState::Off;
  applySettings();
}

void BoardRoundPause::musicOffClick() {
  settings()->music = SoundState::On;
  applySettings();
}

void BoardRoundPause::soundEffectOnClick() {
  settings()->soundEffect = SoundState::Off;
  applySettings();
}

void BoardRoundPause::soundEffectOffClick() {
  settings()->soundEffect = SoundState::On;
  applySettings();
}

void BoardRoundPause::helpClick() {
  RoundScreens::tapSound();
  RoundScreens::openByName(HelpBoard, false);
}

void BoardRoundPauseRestart::start() {
  engine::Button* restart = restartButton_.get();
  GameManager::current()->playAnimatorEnergy(&transform(), restart ? &restart->transform() : nullptr);
}
