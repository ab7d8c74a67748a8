/*
 * Declares the records through which achievements are loaded, advanced and rewarded. A caller
 * fills in the request fields, if the record has some, and sends it; syncToMemory() then carries
 * the reply into the player's data.
 */
#pragma once
// Request records of the achievement handler: progress and rewards. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.achieveHandler.getAchieveReward"
class GetAchieveRewardWrapper : public SyncToMemoryObject {
  NS_CLASS(GetAchieveRewardWrapper, SyncToMemoryObject)

 public:
  GetAchieveRewardWrapper();
  // Stays 0 until the caller sets it, which has to happen before sending.
  int achieveId = 0;
  std::vector<std::shared_ptr<AchievementData>> achieveDatas;
  std::vector<std::shared_ptr<Item>> items;
  // Readable from the record after the reply; syncToMemory() does not pass it on.
  std::vector<std::shared_ptr<Item>> outputGroupItems;
  void syncToMemory() override;
  static void describe(NSClassBuilder<GetAchieveRewardWrapper>& c);
};

// "game.achieveHandler.loadAchieveDatas"
class LoadAchieveDatasWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadAchieveDatasWrapper, SyncToMemoryObject)

 public:
  LoadAchieveDatasWrapper();
  // The record has no request field of its own, so it can be sent as constructed.
  std::vector<std::shared_ptr<AchievementData>> achieveDatas;
  void syncToMemory() override;
  static void describe(NSClassBuilder<LoadAchieveDatasWrapper>& c);
};

// "game.achieveHandler.updateAchieveData"
class UpdateAchieveDataWrapper : public SyncToMemoryObject {
  NS_CLASS(UpdateAchieveDataWrapper, SyncToMemoryObject)

 public:
  UpdateAchieveDataWrapper();
  int achieveId = 0;
  // Sent together with achieveId; no range is checked in this class.
  int progress = 0;
  std::vector<std::shared_ptr<AchievementData>> achieveDatas;
  void syncToMemory() override;
  static void describe(NSClassBuilder<UpdateAchieveDataWrapper>& c);
};
