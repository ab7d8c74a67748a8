#pragma once
// The board that ends a puzzle round, in one of three forms: passed (the
// title, the stars of the player's best record of the round one after another,
// the turning light for three stars, the next round), steps used up and no move
// left (the title and play again). Every form offers the way back to the puzzle
// lobby; each button loads another scene, so the board never closes itself.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BoardSinglePuzzleRoundGoal : public engine::Component {
 public:
  engine::Handle<engine::Button> nextRoundButton_, restartButton_, closeButton_;
  std::array<engine::Handle<engine::Image>, 3> stars_;
  engine::Handle<engine::Image> swing_;
  engine::Handle<engine::Text> text_;

  static constexpr const char* SucceedText = "通关成功";
  static constexpr const char* FailedText = "通关失败";
  static constexpr const char* NoMoveText = "通关失败\n没有可以移动的";
  // Star i shows after (i + 1) × StarStep seconds, growing and fading in over StarSeconds.
  static constexpr float StarStep = 0.4f;
  static constexpr float StarSeconds = 0.25f;
  // The light of three stars fades in after SwingDelay over SwingFade and turns once every SwingTurn.
  static constexpr float SwingDelay = 1.f;
  static constexpr float SwingFade = 0.7f;
  static constexpr float SwingTurn = 7.f;

  void Succeed();
  void Failed();
  void NoMove();
  // One of the three forms by its name ("Succeed", "Failed", "NoMove"); false for any other.
  bool showForm(const std::string& form);
  void nextRoundClick();
  void restartClick();
  void closeClick();
  void bindButtons();

  // The running round (the controller's), 0 without one.
  static int runningRound();

 private:
  void showTitle(const std::string& text);
  void loadRound(int round);
  bool bound_ = false;
};
