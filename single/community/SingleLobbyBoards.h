#pragma once
// The two slide-in boards of the single-player lobby: continue the saved run
// of a kind or start a new one, and the difficulty of a new run. Each writes
// the run hand-over and loads the single-game scene; the scene change removes
// the board.
#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class BoardSingleRoundNewOrOld : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, continueButton_, newGameButton_;
  engine::Handle<engine::SceneObject> board_;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;
  bool isExe = false;
  bool isClose = false;

  void LoadData(SingleRoundType type) { singleRoundType_ = type; }
  void continueClick();
  void newGameClick();
  void closeClick();
  void doClose(bool isShow);

 protected:
  void start() override;
};

class BoardSingleModelDifficulty : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, easyButton_, mediumButton_, hardButton_;
  engine::Handle<engine::SceneObject> board_;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;
  bool isClose = false;

  void LoadData(SingleRoundType type) { singleRoundType_ = type; }
  void easyClick() { doClick(SingleRoundDifficulty::Easy); }
  void mediumClick() { doClick(SingleRoundDifficulty::Medium); }
  void hardClick() { doClick(SingleRoundDifficulty::Hard); }
  void doClick(SingleRoundDifficulty difficulty);
  void closeClick();

 protected:
  void start() override;
};
