#pragma once
// The start board of a challenge run of one kind: continue the kind's saved
// run (no request, no play spent) or start a new one, which spends one
// challenge play on the server, drops the saved run, hands round 1 of the
// kind in mode Activity to the single-player game and flies a play token
// into its scene. It slides in when opened and out, without a sound, when
// closed.
#include <memory>

#include "app/net/ServerEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class StartActivityChallengeRoundWrapper;

class BoardActivityChallengeRoundStart : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, newGameButton_, onlyNewGameButton_, continueButton_;
  engine::Handle<engine::Image> energyImg_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Text> roundTxt_, roundInfoTxt_;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;
  // Continuing is under way.
  bool isExe = false;
  // A new run is being started.
  bool isNewGameOK = false;
  bool isClose = false;

  void loadData(SingleRoundType kind);
  void continueClick();
  void newGameClick();
  void closeClick();
  void bindButtons();

  // The kind's title ("经典关卡挑战", ...); empty for a kind without one.
  static const char* kindName(SingleRoundType kind);
  const std::shared_ptr<StartActivityChallengeRoundWrapper>& startRequest() const { return startRequest_; }

 protected:
  void start() override;

 private:
  engine::Task startRun();
  bool bound_ = false;
  std::shared_ptr<StartActivityChallengeRoundWrapper> startRequest_;
};
