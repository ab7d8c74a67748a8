#pragma once
// The memory activity's lobby board: the chain of memory rounds as a map of
// nodes (locked, the new round pulsing, rounds passed claiming their reward
// by themselves, rounds collected). On opening it sends the memory results
// still pending and then asks the server for the chain's state.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "rounds/activity/BoardActivityLobby.h"
#include "rounds/activity/BoardActivityMemoryRoundItem.h"

class ActivityMemoryRoundData;
class ClassicRound;
class ClassicRoundBig;
class LoadActivityMemoryRoundStatesWrapper;

class BoardActivityMemoryRound : public BoardActivityLobby {
 public:
  engine::Handle<engine::SceneObject> roundItemsParent_;
  std::vector<engine::Handle<BoardActivityMemoryRoundItem>> roundItems;
  std::shared_ptr<ClassicRoundBig> classicRoundBig_;
  std::vector<std::shared_ptr<ClassicRound>> classicRounds_;

  void init();
  void refreshData();

  // The id of the round to play next: the one after `round`, or the chapter's first when none was passed.
  static int newRoundId(int round, int startRound);
  // The state of the node at `index` showing round `rowId`.
  static ActivityMemoryRoundState stateOf(size_t index, int rowId, int newRound, const std::vector<int>& states);
  const std::shared_ptr<LoadActivityMemoryRoundStatesWrapper>& stateRequest() const { return stateRequest_; }

 protected:
  void start() override;
  int ruleId() const override;
  const char* rankBoard() const override { return "BoardActivityMemoryRoundRank"; }
  engine::Task sendPendingResults() override;
  engine::Task loadActivityState() override;

 private:
  std::shared_ptr<LoadActivityMemoryRoundStatesWrapper> stateRequest_;
};
