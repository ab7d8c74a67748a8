#pragma once
// The challenge activity's lobby board: its plays counter, rule, and a start
// and a rank button for each of the three kinds (classic, survival, arcade).
// On opening it sends the challenge scores still pending, kind by kind, and
// then asks the server which kinds are open; only the open kinds' buttons
// are usable.
#include <memory>

#include "app/net/ServerEnums.h"
#include "engine/core/Handle.h"
#include "rounds/activity/BoardActivityLobby.h"

namespace engine {
class Button;
}

class LoadActivityChallengeRoundWrapper;

class BoardActivityChallengeRound : public BoardActivityLobby {
 public:
  engine::Handle<engine::Button> classicButton_, survivalButton_, arcadeButton_;
  engine::Handle<engine::Button> classicRankButton_, survivalRankButton_, arcadeRankButton_;
  // A start board is being opened.
  bool isExe = false;

  void classicClick() { playGame(SingleRoundType::Classic); }
  void survivalClick() { playGame(SingleRoundType::Survival); }
  void arcadeClick() { playGame(SingleRoundType::Arcade); }
  void classicRankClick() { openRank(SingleRoundType::Classic); }
  void survivalRankClick() { openRank(SingleRoundType::Survival); }
  void arcadeRankClick() { openRank(SingleRoundType::Arcade); }
  // Also starts the lobby's music again.
  void closeClick() override;
  void shopClick() override;
  void playGame(SingleRoundType kind);

  // Whether the buttons of `kind` are usable under the server's open type (AllOpen: every kind;
  // Close or an unknown value: none).
  static bool isOpen(ChallengeRoundOpenType openType, SingleRoundType kind);
  // Shows the six buttons and makes each kind's pair usable as `openType` says.
  void applyOpenType(ChallengeRoundOpenType openType);
  const std::shared_ptr<LoadActivityChallengeRoundWrapper>& stateRequest() const { return stateRequest_; }

 protected:
  int ruleId() const override;
  const char* rankBoard() const override { return "BoardActivityChallengeRoundRank"; }
  engine::Task sendPendingResults() override;
  engine::Task loadActivityState() override;
  void bindOwnButtons() override;

 private:
  void openRank(SingleRoundType kind);
  std::shared_ptr<LoadActivityChallengeRoundWrapper> stateRequest_;
};
