#pragma once
// The start board of a challenge run of one kind: continue the kind's saved
// run (no request, no play spent) or start a new one, which spends one
// challenge play on the server, drops the saved run, hands round 1 of the
// kind in mode Activity to the single-player game and flies a play token
// into its scene. It slides in when opened and out, without a sound, when
// closed.
#include <memory>

#include "app/net/ServerEnums.h"
#include "engine/core/Task.h"
#include "rounds/activity/ActivityStartBoard.h"

class StartActivityChallengeRoundWrapper;

class BoardActivityChallengeRoundStart : public ActivityStartBoard {
 public:
  engine::Handle<engine::Button> onlyNewGameButton_, continueButton_;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;
  // Continuing is under way.
  bool isExe = false;
  // A new run is being started.
  bool isNewGameOK = false;

  void loadData(SingleRoundType kind);
  void continueClick();
  void newGameClick() override;

  // The kind's title ("经典关卡挑战", ...); empty for a kind without one.
  static const char* kindName(SingleRoundType kind);
  const std::shared_ptr<StartActivityChallengeRoundWrapper>& startRequest() const { return startRequest_; }

 protected:
  void start() override;
  bool closeTapSound() const override { return false; }
  void bindMoreButtons() override;

 private:
  engine::Task startRun();
  std::shared_ptr<StartActivityChallengeRoundWrapper> startRequest_;
};
