// The player's local records that a login reads once the game is entered, in
// this order: adventure results, the challenge scores of Classic, Survival and
// Arcade, the memory and arcade activity scores, the local achievements and the
// single-player score lists of types 1, 2 and 3. Each loader belongs to the
// progress and achievement records.
#include "app/GameManager.h"
#include "app/net/ServerEnums.h"

void GameManager::loadLocalRecordsOfLogin() {
  loadLocalRoundData();
  for (SingleRoundType t : {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade})
    loadSingleLocalRankData(t);
  loadActivityMemoryRoundData();
  loadActivityArcadeRankData();
  loadLocalAchieveData();
  for (int t = 1; t <= 3; ++t) loadSingleGameLocalRankData(static_cast<SingleRoundType>(t));
}
