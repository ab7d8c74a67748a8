#pragma once
// The start board of an arcade round: the goal and the booster toggles; new
// game spends one arcade play (and the armed boosters) on the server, hands
// the round to the board game and flies a play token into its scene. It
// slides in when opened and out when closed.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "rounds/activity/ActivityStartBoard.h"

class BoardMoneyConsumeItem;
class ClassicRound;
class StartActivityArcadeRoundWrapper;

class BoardActivityArcadeRoundStart : public ActivityStartBoard {
 public:
  std::shared_ptr<ClassicRound> classicRound_;
  std::vector<engine::Handle<BoardMoneyConsumeItem>> items;
  bool isExe = false;

  void loadData(std::shared_ptr<ClassicRound> round);
  void newGameClick() override;
  const std::shared_ptr<StartActivityArcadeRoundWrapper>& startRequest() const { return startRequest_; }

 private:
  engine::Task startRound();
  std::shared_ptr<StartActivityArcadeRoundWrapper> startRequest_;
};
