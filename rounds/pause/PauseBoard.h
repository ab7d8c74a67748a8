#pragma once
// What the pause boards of both board games do the same way: the backdrop
// and the panel that slides down to the middle, the music and sound-effect
// switches of the local settings, resume (the music and the round run again),
// the help board, and the binding of every button. Each game's board says how
// its round resumes, what its kind of round shows or refuses on opening, and
// how restart and return leave the round.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class PauseBoard : public engine::Component {
 public:
  static constexpr float SlideDuration = 0.2f;

  engine::Handle<engine::Button> resumeButton_, blackButton_, restartButton_, returnButton_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Button> musicOnButton_, musicOffButton_, soundEffectOnButton_, soundEffectOffButton_;
  engine::Handle<engine::Button> helpButton_;
  bool isExe = false;

  void ResumeClick();
  virtual void RestartClick() = 0;
  virtual void ReturnClick() = 0;
  void musicOnClick();
  void musicOffClick();
  void soundEffectOnClick();
  void soundEffectOffClick();
  void helpClick();
  void bindButtons();
  // Layout pieces: the backdrop that resumes and the panel of `size` above the screen with the
  // title at `titleY` (the panel is returned), and the two switch pairs of `size` at `y`.
  engine::Transform* buildFrame(engine::Vector2 size, float titleY);
  void buildSwitches(engine::Transform* panel, engine::Vector2 size, float y);

 protected:
  void start() override;
  // The round in play runs again.
  virtual void resumeRound() = 0;
  // What the kind of round in play changes on the opened board.
  virtual void showRoundRules() = 0;

 private:
  void showSwitches();
  void applySettings();
  bool bound_ = false;
};
