#include "single/pause/BoardSingleRoundPause.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "app/scenes/SceneControllers.h"
#include "board/BoardServices.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundPause);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
constexpr const char* HelpBoard = "BoardHelp";
constexpr const char* PuzzleReturnText = "退出游戏";
constexpr const char* NoRoundText = "关卡不存在";

// A backdrop that resumes, and a panel that slides down from above the screen to the middle.
// Resume and return keep their places in run rounds; the restart button between them starts
// hidden and shows in puzzle rounds only.
engine::TemplateRegistration pauseTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSingleRoundPause", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardSingleRoundPause", parent);
      auto* board = root->addComponent<BoardSingleRoundPause>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("board_", &root->transform(), {560.f, 600.f}, {0.f, 1200.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      board->board_ = panel;
      engine::Transform* p = &panel->transform();
      NSUIBuild::text(NSUIBuild::rect("Title", p, {460.f, 60.f}, {0.f, 232.f}), "暂停", 38,
                      engine::Color::bytes(70, 52, 30));
      const engine::Vector2 wide{300.f, 64.f};
      board->resumeButton_ =
          NSUIBuild::button("resumeButton_", p, wide, {0.f, 130.f}, "Images/UI/buttonGreen", "继续游戏");
      board->restartButton_ =
          NSUIBuild::button("restartButton_", p, wide, {0.f, 60.f}, "Images/UI/buttonYellow", "重新开始");
      board->restartButton_->object().setActive(false);
      board->returnButton_ =
          NSUIBuild::button("returnButton_", p, wide, {0.f, 30.f}, "Images/UI/buttonRed", "返回大厅");
      const engine::Vector2 half{230.f, 64.f};
      board->musicOnButton_ =
          NSUIBuild::button("musicOnButton_", p, half, {-125.f, -150.f}, "Images/UI/buttonGreen", "音乐:开");
      board->musicOffButton_ =
          NSUIBuild::button("musicOffButton_", p, half, {-125.f, -150.f}, "Images/UI/buttonGray", "音乐:关");
      board->soundEffectOnButton_ =
          NSUIBuild::button("soundEffectOnButton_", p, half, {125.f, -150.f}, "Images/UI/buttonGreen", "音效:开");
      board->soundEffectOffButton_ =
          NSUIBuild::button("soundEffectOffButton_", p, half, {125.f, -150.f}, "Images/UI/buttonGray", "音效:关");
      board->helpButton_ = NSUIBuild::button("helpButton_", p, wide, {0.f, -225.f}, "Images/UI/button", "帮助");
      board->bindButtons();
      return root;
    });

void setShown(engine::Button* button, bool shown) {
  if (button) button->object().setActive(shown);
}

LocalSettingsData* settings() {
  GameManager* gm = GameManager::current();
  if (!gm->localSettingsData) gm->localSettingsData = std::make_shared<LocalSettingsData>();
  return gm->localSettingsData.get();
}

SingleRoundType rowInPlay() {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm ? gm->rowType() : SingleRoundType::Undefined;
}

void tapSound() { BoardServices::playSoundEffect(TapSound); }

void moveToY(engine::Button* button, float y) {
  if (!button) return;
  const engine::Vector3 at = button->transform().localPosition();
  button->transform().setLocalPosition({at.x, y, at.z});
}
}  // namespace

void BoardSingleRoundPause::bindButtons() {
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(resumeButton_, this, &BoardSingleRoundPause::ResumeClick);
  NSButtonBind::onTap(blackButton_, this, &BoardSingleRoundPause::ResumeClick);
  NSButtonBind::onTap(restartButton_, this, &BoardSingleRoundPause::RestartClick);
  NSButtonBind::onTap(returnButton_, this, &BoardSingleRoundPause::ReturnClick);
  NSButtonBind::onTap(musicOnButton_, this, &BoardSingleRoundPause::musicOnClick);
  NSButtonBind::onTap(musicOffButton_, this, &BoardSingleRoundPause::musicOffClick);
  NSButtonBind::onTap(soundEffectOnButton_, this, &BoardSingleRoundPause::soundEffectOnClick);
  NSButtonBind::onTap(soundEffectOffButton_, this, &BoardSingleRoundPause::soundEffectOffClick);
  NSButtonBind::onTap(helpButton_, this, &BoardSingleRoundPause::helpClick);
}

void BoardSingleRoundPause::start() {
  bindButtons();
  if (engine::SceneObject* panel = board_.get()) {
    const engine::Vector3 at = panel->transform().localPosition();
    TransformExtend::runAction(&panel->transform(),
                               std::make_shared<NSMoveTo>(engine::Vector3{at.x, 0.f, at.z}, SlideDuration));
  }
  showSwitches();
  const SingleRoundType row = rowInPlay();
  if (row == SingleRoundType::Puzzle) {
    if (engine::Button* restart = restartButton_.get()) {
      restart->object().setActive(true);
      const float y = restart->transform().localPosition().y;
      moveToY(resumeButton_.get(), y + PuzzleSpacing);
      moveToY(returnButton_.get(), y - PuzzleSpacing);
    }
    if (engine::Button* ret = returnButton_.get())
      if (auto* label = ret->object().getComponentInChildren<engine::Text>()) {
        label->setText(NSLocalize::localizeForCode(PuzzleReturnText));
        label->setFont(GameManager::current()->defaultFont);
      }
  } else if (row == SingleRoundType::Memory) {
    setShown(restartButton_.get(), false);
    if (engine::Button* ret = returnButton_.get()) ret->setInteractable(false);
  }
  GameManager::current()->pauseBackgroudMusic();
}

void BoardSingleRoundPause::showSwitches() {
  const LocalSettingsData* s = settings();
  const bool music = s->music == SoundState::On;
  const bool effects = s->soundEffect == SoundState::On;
  setShown(musicOnButton_.get(), music);
  setShown(musicOffButton_.get(), !music);
  setShown(soundEffectOnButton_.get(), effects);
  setShown(soundEffectOffButton_.get(), !effects);
}

void BoardSingleRoundPause::applySettings() {
  showSwitches();
  GameManager* gm = GameManager::current();
  gm->refreshLocalSettingData();
  gm->saveLocalSettingsData();
}

void BoardSingleRoundPause::ResumeClick() {
  tapSound();
  GameManager::current()->resumeBackgroudMusic();
  if (SingleGameManager* gm = SingleGameManager::existing()) gm->resumeGame();
  NSUIExtend::CCClose(&transform());
}

void BoardSingleRoundPause::RestartClick() {
  // Only a puzzle round shows the button; a call by another way is refused too.
  if (isExe || rowInPlay() != SingleRoundType::Puzzle) return;
  SingleGameManager* round = SingleGameManager::existing();
  if (!round) return;
  isExe = true;
  tapSound();
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  run.round = round->saveData->round;
  run.roundType = SingleRoundType::Puzzle;
  run.difficulty = SingleRoundDifficulty::Easy;
  game->isLoadingSingleData = false;
  game->saveAchieveDataToServer();
  game->LoadSceneLevel(NSSceneType::SingleGame);
}

void BoardSingleRoundPause::ReturnClick() {
  if (isExe) return;
  tapSound();
  GameManager* game = GameManager::current();
  const SingleRoundType row = rowInPlay();
  if (row == SingleRoundType::Memory) {
    if (NSUICanvas* ui = BoardServices::ui()) ui->showSingletonMessage(NSLocalize::localizeForCode(NoRoundText));
    return;
  }
  isExe = true;
  game->saveAchieveDataToServer();
  SingleGameManager* round = SingleGameManager::existing();
  SingleGameMode mode = SingleGameMode::Undefined;
  if (round) {
    mode = round->saveData->gameMode;
    // A round mid-move (or ended) keeps the snapshot of its last settled board.
    if (round->isSettledInPlay())
      round->saveGame();
    else
      engine::Log::info("BoardSingleRoundPause: the round is not settled; the last snapshot stays");
  }
  game->gameRound = 0;
  game->isSingleMemory = false;
  game->LoadSceneLevel(ScenesSingleGameController::lobbyOf(row, mode));
}

void BoardSingleRoundPause::musicOnClick() {
  settings()->music = SoundState::Off;
  applySettings();
}

void BoardSingleRoundPause::musicOffClick() {
  settings()->music = SoundState::On;
  applySettings();
}

void BoardSingleRoundPause::soundEffectOnClick() {
  settings()->soundEffect = SoundState::Off;
  applySettings();
}

void BoardSingleRoundPause::soundEffectOffClick() {
  settings()->soundEffect = SoundState::On;
  applySettings();
}

void BoardSingleRoundPause::helpClick() {
  tapSound();
  BoardServices::showBoard(HelpBoard);
}
