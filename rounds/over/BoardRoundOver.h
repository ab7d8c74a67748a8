#pragma once
// The result board of an adventure round, in one of three forms: success with
// the stars of the round's pending result, failure, or failure for lack of
// moves. After a success it uploads every pending adventure result and then
// offers next round (or return) and close; every exit leaves the board-game
// scene for the adventure lobby with the round hand-over set.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BoardRoundOver : public engine::Component {
 public:
  static constexpr float StarInterval = 0.4f;
  static constexpr float StarPopDuration = 0.25f;
  static constexpr float SwingDelay = 1.f;
  static constexpr float SwingFadeIn = 0.7f;
  static constexpr float SwingTurn = 7.f;

  engine::Handle<engine::Button> nextRoundButton_, restartButton_, returnButton_, closeButton_;
  std::vector<engine::Handle<engine::Image>> stars_;
  std::vector<engine::Handle<engine::SceneObject>> starsFX_;
  engine::Handle<engine::Image> swing_;
  engine::Handle<engine::Text> text_;
  bool isSucceed = false;
  bool isExeCheck = false;

  void Succeed();
  void Failed();
  void NoMove();

  engine::Task submitToServer();
  // Whether the exits of a completed upload offer the next round: the round in play is the
  // player's newest passed round (or beyond it) and below the last round.
  static bool offersNextRound(int roundInPlay, int playerRound);
  // The upload ended at a refusal (the rest of the pending results wait).
  bool uploadRefused() const { return uploadRefused_; }

  void nextRoundClick();
  void restartClick();
  void closeClick();

  // Binds the buttons; the template calls it once the widgets are set, start at the latest.
  void bindButtons();

 protected:
  void start() override;

 private:
  void setHeadline(const char* text);
  void failedForm(const char* text);
  void showExits(bool nextRound);
  void playStar(int index);
  bool bound_ = false;
  bool uploadRefused_ = false;
};
