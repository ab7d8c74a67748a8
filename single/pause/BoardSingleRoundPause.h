#pragma once
// The pause board of the single-player round: resume, restart (puzzle rounds),
// return to the lobby of the round's kind and mode, the music and sound-effect
// switches of the local settings and the help board. The round stays paused
// while it is open; only resume starts the countdown again.
#include "rounds/pause/PauseBoard.h"

class BoardSingleRoundPause : public PauseBoard {
 public:
  // How far resume stands above, and return below, the restart button of a puzzle round.
  static constexpr float PuzzleSpacing = 100.f;

  void RestartClick() override;
  void ReturnClick() override;

 protected:
  void resumeRound() override;
  // A puzzle round shows restart between resume and return; a memory round hides it and refuses return.
  void showRoundRules() override;
};
