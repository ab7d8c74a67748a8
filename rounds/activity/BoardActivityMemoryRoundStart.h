#pragma once
// The start board of a memory round, opened from the map's new round: its
// number and goal; new game spends one memory play on the server, hands the
// round to the board game and flies a play token into its scene, or offers
// more plays when none is left. It slides in when opened and out when closed.
#include <memory>

#include "engine/core/Task.h"
#include "rounds/activity/ActivityStartBoard.h"

class ClassicRound;
class StartActivityMemoryRoundWrapper;

class BoardActivityMemoryRoundStart : public ActivityStartBoard {
 public:
  std::shared_ptr<ClassicRound> classicRound_;
  bool isExe = false;

  void loadData(std::shared_ptr<ClassicRound> round);
  void newGameClick() override;
  const std::shared_ptr<StartActivityMemoryRoundWrapper>& startRequest() const { return startRequest_; }

 private:
  engine::Task startRound();
  std::shared_ptr<StartActivityMemoryRoundWrapper> startRequest_;
};
