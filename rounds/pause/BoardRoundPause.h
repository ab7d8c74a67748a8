#pragma once
// The pause board of the online board game: resume, restart, return to the
// lobby, the music and sound-effect switches and the paged help. While it is
// open the music is paused and an activity round's clock stands still.
// BoardRoundPauseRestart belongs to the same family; no screen opens it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class BoardRoundPause : public engine::Component {
 public:
  static constexpr float SlideDuration = 0.2f;

  engine::Handle<engine::Button> resumeButton_, blackButton_, restartButton_, returnButton_;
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

// Its first frame flies one energy piece from the board's own counter to the restart button,
// whose arrival loads the board-game scene.
class BoardRoundPauseRestart : public engine::Component {
 public:
  engine::Handle<engine::Button> restartButton_;

 protected:
  void start() override;
};
