#pragma once
// One round of the memory activity's map: its title and look by state
// (locked, new and pulsing, passed with the reward waiting, collected), the
// claim of a waiting reward (the request, six cap frames at 0.05 s in the
// fixed step, the reward flights, the passed mark), and the tap that opens
// the start board of the new round. Each node guards only itself.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "rounds/map/RewardClaimNode.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class ClassicRound;
class UpdateActivityMemoryRoundStateWrapper;

enum class ActivityMemoryRoundState { NotPass = 0, PassedNotCollect = 1, Collected = 2, New = 3 };

class BoardActivityMemoryRoundItem : public RewardClaimNode {
 public:
  static constexpr const char* TemplateName = "BoardActivityMemoryRoundItem";
  // A memory round's number on screen is its id minus this.
  static constexpr int FirstId = 20000;

  std::shared_ptr<ClassicRound> classicRound_;
  // The lobby board, under which the coin flight finds its counter.
  engine::Handle<engine::SceneObject> parentMoneyTrans;
  ActivityMemoryRoundState state_ = ActivityMemoryRoundState::NotPass;
  std::shared_ptr<UpdateActivityMemoryRoundStateWrapper> updateActivityMemoryRoundStateWrapper;

  void LoadData(std::shared_ptr<ClassicRound> row, ActivityMemoryRoundState state);
  void enterGameClick();
  void passClick() {}
  void clamRoundReward() override;
  void bindButtons();

  // "第{0}关" with {0} = the round's number on screen.
  static std::string titleOf(int roundId);

 protected:
  std::shared_ptr<NSAsyncNetEntity> newClaimRequest() override;

 private:
  bool bound_ = false;
};
