#pragma once
// The eight short boards that frame a single-player round: the round start,
// the memory round's start, the goal reached, the run cleared, the bonus
// round's result, no move left, time up and game over. Each plays its sound on
// its first frame, runs its animation and hands on after its time or a tap
// (every timed step is an action sequence on the board's own transform).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Opened when a classic, survival, arcade or puzzle round is set up or resumed; after 2 s it closes, starts
// an arcade round's clock and shows the round's help once.
class BoardSingleRoundStart : public engine::Component {
 public:
  static constexpr float Duration = 2.f;
  engine::Handle<engine::Text> roundTxt_;
  engine::Handle<engine::SceneObject> roundBG_;

 protected:
  void start() override;
};

// The memory round's start: the panel slides in; OK starts the round and closes it.
class BoardSingleRoundStartMemory : public engine::Component {
 public:
  static constexpr const char* Sound = "Audio/bonus_round_start";
  engine::Handle<engine::Text> roundTxt_;
  engine::Handle<engine::Button> okButton_;
  engine::Handle<engine::SceneObject> board_;
  void okClick();

 protected:
  void start() override;

 private:
  bool done_ = false;
};

// The goal reached: after 2 s the single-game scene loads again for the next round.
class BoardSingleRoundGoal : public engine::Component {
 public:
  static constexpr const char* Sound = "Audio/goalround";
  static constexpr float Duration = 2.f;
  engine::Handle<engine::SceneObject> roundBG_;

 protected:
  void start() override;
};

// The whole run cleared: the OK button shows after 5 s and leads to the over board.
class BoardSingleRoundClearAll : public engine::Component {
 public:
  static constexpr float OkDelay = 5.f;
  engine::Handle<engine::SceneObject> roundBG_;
  engine::Handle<engine::Button> okButton_;
  void okClick();

 protected:
  void start() override;

 private:
  bool done_ = false;
};

// The bonus round's result: pairs matched, the round's points and, for an empty board,
// the perfect bonus; then the next round loads (after 5 s, or 6 s with the bonus).
class BoardSingleBonusRoundClear : public engine::Component {
 public:
  static constexpr const char* Sound = "Audio/bonus_round_end";
  engine::Handle<engine::Text> matchCountTxt_;
  engine::Handle<engine::Text> bonusScoreTxt_;
  engine::Handle<engine::Text> perfectTxt_;
  engine::Handle<engine::SceneObject> perfectFX_;
  // difficulty × ((round div 3) × 10000 + 10000).
  static int perfectBonus(int difficulty, int round);

 protected:
  void start() override;
};

// The two banners that lead to the over board after 2 s.
class BoardSingleRoundEndBanner : public engine::Component {
 public:
  static constexpr const char* Sound = "Audio/no_move";
  static constexpr float Duration = 2.f;

 protected:
  void start() override;
};
class BoardSingleRoundNoMove : public BoardSingleRoundEndBanner {};
class BoardSingleRoundTimeup : public BoardSingleRoundEndBanner {};

// Game over: after 2 s the run's score board (the challenge activity's in mode Activity).
class BoardSingleRoundOver : public engine::Component {
 public:
  static constexpr const char* Sound = "Audio/gameover";
  static constexpr float Duration = 2.f;
  // The score board the over board leads to in the round's mode.
  static const char* scoreBoardFor(bool activity);

 protected:
  void start() override;
};
