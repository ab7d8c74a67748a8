/*
 * Holds the common half of the pause boards. A derived board's template calls buildFrame, adds its
 * own buttons, calls buildSwitches and finally bindButtons; start then slides the panel in, brings
 * the switches in line with the settings and pauses the music. The switches write to the settings
 * object kept by GameManager, and applySettings passes each change on. ResumeClick undoes the
 * pause and closes the board.
 */
#include "rounds/pause/PauseBoard.h"

#include <memory>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "engine/ui/Button.h"
#include "framework/actions/NSActions.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

namespace {
constexpr const char* HelpBoard = "BoardHelp";
// Where the panel waits above the screen before it slides down.
constexpr float StartY = 1200.f;

LocalSettingsData* settings() {
  GameManager* gm = GameManager::current();
  // Missing settings are created and stored in the game manager, so callers get a usable object
  // and their changes land in the one that is kept.
  if (!gm->localSettingsData) gm->localSettingsData = std::make_shared<LocalSettingsData>();
  return gm->localSettingsData.get();
}
}  // namespace

engine::Transform* PauseBoard::buildFrame(engine::Vector2 size, float titleY) {
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", &transform());
  NSUIBuild::image(black, "Images/UI/mask");
  // The backdrop is itself a button, so a tap beside the panel resumes the round.
  blackButton_ = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("board_", &transform(), size, {0.f, StartY});
  NSUIBuild::image(panel, "Images/UI/panel");
  board_ = panel;
  engine::Transform* p = &panel->transform();
  NSUIBuild::text(NSUIBuild::rect("Title", p, {460.f, 60.f}, {0.f, titleY}), "暂停", 38,
                  engine::Color::bytes(70, 52, 30));
  return p;
}

void PauseBoard::buildSwitches(engine::Transform* p, engine::Vector2 size, float y) {
  // The on and off buttons of a pair lie on the same spot; showSwitches decides which one is seen.
  musicOnButton_ = NSUIBuild::button("musicOnButton_", p, size, {-125.f, y}, "Images/UI/buttonGreen", "音乐:开");
  musicOffButton_ = NSUIBuild::button("musicOffButton_", p, size, {-125.f, y}, "Images/UI/buttonGray", "音乐:关");
  soundEffectOnButton_ =
      NSUIBuild::button("soundEffectOnButton_", p, size, {125.f, y}, "Images/UI/buttonGreen", "音效:开");
  soundEffectOffButton_ =
      NSUIBuild::button("soundEffectOffButton_", p, size, {125.f, y}, "Images/UI/buttonGray", "音效:关");
}

void PauseBoard::bindButtons() {
  // Called by both the template and start. The flag is set at the first call, so a handle filled
  // in later gets no listener.
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(resumeButton_, this, &PauseBoard::ResumeClick);
  NSButtonBind::onTap(blackButton_, this, &PauseBoard::ResumeClick);
  NSButtonBind::onTap(restartButton_, this, &PauseBoard::RestartClick);
  NSButtonBind::onTap(returnButton_, this, &PauseBoard::ReturnClick);
  NSButtonBind::onTap(musicOnButton_, this, &PauseBoard::musicOnClick);
  NSButtonBind::onTap(musicOffButton_, this, &PauseBoard::musicOffClick);
  NSButtonBind::onTap(soundEffectOnButton_, this, &PauseBoard::soundEffectOnClick);
  NSButtonBind::onTap(soundEffectOffButton_, this, &PauseBoard::soundEffectOffClick);
  NSButtonBind::onTap(helpButton_, this, &PauseBoard::helpClick);
}

void PauseBoard::start() {
  bindButtons();
  if (engine::SceneObject* panel = board_.get()) {
    // Only y changes, from 1200 to 0 within 0.2 s; x and z keep the values from the layout.
    const engine::Vector3 at = panel->transform().localPosition();
    TransformExtend::runAction(&panel->transform(),
                               std::make_shared<NSMoveTo>(engine::Vector3{at.x, 0.f, at.z}, SlideDuration));
  }
  showSwitches();
  // Comes after the switches are set, so a derived board has the last word on how the opened board
  // looks.
  showRoundRules();
  GameManager::current()->pauseBackgroudMusic();
}

void PauseBoard::showSwitches() {
  const LocalSettingsData* s = settings();
  const bool music = s->music == SoundState::On;
  const bool effects = s->soundEffect == SoundState::On;
  // Each button shows the present state, not the action: the one labelled on is visible while the
  // sound is on.
  RoundScreens::setShown(musicOnButton_.get(), music);
  RoundScreens::setShown(musicOffButton_.get(), !music);
  RoundScreens::setShown(soundEffectOnButton_.get(), effects);
  RoundScreens::setShown(soundEffectOffButton_.get(), !effects);
}

void PauseBoard::applySettings() {
  // The setting must already be changed when this runs: the buttons are redrawn from it, then it
  // is refreshed in the game manager and saved.
  showSwitches();
  GameManager* gm = GameManager::current();
  gm->refreshLocalSettingData();
  gm->saveLocalSettingsData();
}

void PauseBoard::ResumeClick() {
  RoundScreens::tapSound();
  GameManager::current()->resumeBackgroudMusic();
  // The derived board restarts its round here, before the board itself is closed.
  resumeRound();
  NSUIExtend::CCClose(&transform());
}

void PauseBoard::musicOnClick() {
  // The visible on button was tapped, so the music goes off; musicOffClick is the mirror case, and
  // the sound-effect pair works alike.
  settings()->music = SoundState::Off;
  applySettings();
}

void PauseBoard::musicOffClick() {
  settings()->music = SoundState::On;
  applySettings();
}

void PauseBoard::soundEffectOnClick() {
  settings()->soundEffect = SoundState::Off;
  applySettings();
}

void PauseBoard::soundEffectOffClick() {
  settings()->soundEffect = SoundState::On;
  applySettings();
}

void PauseBoard::helpClick() {
  RoundScreens::tapSound();
  // The pause board stays open and the round is not resumed; help opens in addition to it.
  RoundScreens::openByName(HelpBoard, false);
}
