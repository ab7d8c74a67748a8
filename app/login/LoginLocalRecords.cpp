// The player's local records that a login reads once the game is entered, in
// this order: adventure results, the challenge scores of Classic, Survival and
// Arcade, the memory and arcade activity scores, the local achievements and the
// single-player score lists of types 1, 2 and 3. Each is logged with the number
// of entries it held, so a login can be followed in the log.
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ServerEnums.h"
#include "engine/core/Log.h"

namespace {
void logLoaded(const std::string& record, size_t entries) {
  engine::Log::info("GameManager::login: local record {} loaded, {} entries", record, entries);
}
}  // namespace

void GameManager::loadLocalRecordsOfLogin() {
  if (!playerData) return;
  loadLocalRoundData();
  logLoaded("localRoundDatas", playerData->localRoundDatas.size());
  for (SingleRoundType t : {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade}) {
    loadSingleLocalRankData(t);
    logLoaded("SingleLocalRankData_" + NSEnumName(t), playerData->rankDatas[t].size());
  }
  loadActivityMemoryRoundData();
  logLoaded("activityMemoryRoundDatas", playerData->localActivityMemoryRoundDatas.size());
  loadActivityArcadeRankData();
  logLoaded("activityArcadeRankData", playerData->activityArcadeRankDatas.size());
  loadLocalAchieveData();
  logLoaded("achieveDatas", playerData->localAchieveDatas.size());
  for (int i = 1; i <= 3; ++i) {
    const auto t = static_cast<SingleRoundType>(i);
    loadSingleGameLocalRankData(t);
    logLoaded("saveSingleGameLocalRankData_" + NSEnumName(t), playerData->singleRankDatas[t].size());
  }
}
