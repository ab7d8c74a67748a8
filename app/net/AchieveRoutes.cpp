/*
 * Describes three achievement requests and applies their replies to the player's data in memory.
 * For each record, describe() marks which fields go out with the request and which come back, and
 * syncToMemory() passes the returned achievement list to PlayerData. The reward request also
 * passes on the items it received.
 */
#include "app/net/AchieveRoutes.h"

#include "app/net/PlayerData.h"

namespace {
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

GetAchieveRewardWrapper::GetAchieveRewardWrapper() : SyncToMemoryObject("game.achieveHandler.getAchieveReward") {}
void GetAchieveRewardWrapper::describe(NSClassBuilder<GetAchieveRewardWrapper>& c) {
  // Only achieveId is sent; the other three are filled from the reply.
  c.field("achieveId", &GetAchieveRewardWrapper::achieveId, req)
      .field("achieveDatas", &GetAchieveRewardWrapper::achieveDatas, res)
      .field("items", &GetAchieveRewardWrapper::items, res)
      .field("outputGroupItems", &GetAchieveRewardWrapper::outputGroupItems, res);
}
void GetAchieveRewardWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // The string repeats the name given in describe(), so renaming a field means changing both.
  PlayerData::syncAchievementData(carried("achieveDatas", achieveDatas));
  // outputGroupItems is not applied here and stays on the record.
  syncItems(carried("items", items));
}

LoadAchieveDatasWrapper::LoadAchieveDatasWrapper() : SyncToMemoryObject("game.achieveHandler.loadAchieveDatas") {}
void LoadAchieveDatasWrapper::describe(NSClassBuilder<LoadAchieveDatasWrapper>& c) {
  c.field("achieveDatas", &LoadAchieveDatasWrapper::achieveDatas, res);
}
void LoadAchieveDatasWrapper::syncToMemory() {
  // The base class step runs first in all three overrides; keep that order when adding another.
  SyncToMemoryObject::syncToMemory();
  PlayerData::syncAchievementData(carried("achieveDatas", achieveDatas));
}

UpdateAchieveDataWrapper::UpdateAchieveDataWrapper() : SyncToMemoryObject("game.achieveHandler.updateAchieveData") {}
void UpdateAchieveDataWrapper::describe(NSClassBuilder<UpdateAchieveDataWrapper>& c) {
  // achieveDatas is the reply's list, so memory is updated from what the server returns and not
  // from the progress sent.
  c.field("achieveId", &UpdateAchieveDataWrapper::achieveId, req)
      .field("progress", &UpdateAchieveDataWrapper::progress, req)
      .field("achieveDatas", &UpdateAchieveDataWrapper::achieveDatas, res);
}
void UpdateAchieveDataWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  PlayerData::syncAchievementData(carried("achieveDatas", achieveDatas));
}

NS_REGISTER_CLASS(GetAchieveRewardWrapper);
NS_REGISTER_CLASS(LoadAchieveDatasWrapper);
NS_REGISTER_CLASS(UpdateAchieveDataWrapper);
