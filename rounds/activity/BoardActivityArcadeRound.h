#pragma once
// The arcade activity's lobby board: its plays counter, rule and rank, and
// the play button, which draws a timed round from the arcade chapter and
// opens its start board, or offers more plays when none is left. On opening
// it sends the arcade scores still pending and asks for the arcade totals.
#include <memory>

#include "engine/core/Handle.h"
#include "rounds/activity/BoardActivityLobby.h"

namespace engine {
class Button;
}

class LoadActivityArcadeWrapper;

class BoardActivityArcadeRound : public BoardActivityLobby {
 public:
  engine::Handle<engine::Button> playButton_;
  // A play is being prepared.
  bool isExe = false;

  void playClick();

  // A round id drawn uniformly from startRound..endRound (both included) with the board game's
  // logic stream; 0 (logged) when the range is empty.
  static int drawRound(int startRound, int endRound);
  const std::shared_ptr<LoadActivityArcadeWrapper>& stateRequest() const { return stateRequest_; }

 protected:
  int ruleId() const override;
  const char* rankBoard() const override { return "BoardActivityArcadeRoundRank"; }
  engine::Task sendPendingResults() override;
  engine::Task loadActivityState() override;
  void bindOwnButtons() override;

 private:
  std::shared_ptr<LoadActivityArcadeWrapper> stateRequest_;
};
