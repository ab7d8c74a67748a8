#pragma once
// The pause board of the online board game: resume, restart, return to the
// lobby, the music and sound-effect switches and the paged help. While it is
// open the music is paused and an activity round's clock stands still.
// BoardRoundPauseRestart belongs to the same family; no screen opens it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rounds/pause/PauseBoard.h"

namespace engine {
class Button;
}

class BoardRoundPause : public PauseBoard {
 public:
  void RestartClick() override;
  void ReturnClick() override;

 protected:
  void resumeRound() override;
  // An activity round's restart button is not interactable.
  void showRoundRules() override;
};

// Its first frame flies one energy piece from the board's own counter to the restart button,
// whose arrival loads the board-game scene.
class BoardRoundPauseRestart : public engine::Component {
 public:
  engine::Handle<engine::Button> restartButton_;

 protected:
  void start() override;
};
