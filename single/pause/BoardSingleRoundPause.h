#pragma once
// The pause board of the single-player round: resume, restart (puzzle rounds),
// return to the lobby of the round's kind and mode, the music and sound-effect
// switches of the local settings and the help board. The round stays paused
// while it is open; only resume starts the countdown again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class BoardSingleRoundPause : public engine::Component {
 public:
  static constexpr float SlideDuration = 0.2f;
  // How far resume stands above, and return below, the restart button of a puzzle round.
  static constexpr float PuzzleSpacing = 100.f;

  engine::Handle<engine::Button> resumeButton_, blackButton_, returnButton_, restartButton_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Button> musicOnButton_, musicOffButton_, soundEffectOnButton_, soundEffectOffButton_;
  engine::Handle<engine::Button> helpButton_;
  bool isExe = false;

  void ResumeClick();
  void RestartClick();
  void ReturnClick();
  void musicOnClick();
  void musicOffClick();
  void soundEffectOnClick();
  void soundEffectOffClick();
  void helpClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  void showSwitches();
  void applySettings();
  bool bound_ = false;
};
