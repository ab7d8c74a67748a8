// The player's local records that a login reads once the game is entered, in
// this order: adventure results, the challenge scores of Classic, Survival and
// Arcade, the memory and arcade activity scores, the local achievements and the
// single-player score lists of types 1, 2 and 3. Each loader belongs to the
// progress and achievement records; a loader that is not part of the build yet
// is skipped.
#include "app/GameManager.h"
#include "app/net/ServerEnums.h"

namespace {
template <class G>
void loadInOrder(G& gm) {
  if constexpr (requires { gm.loadLocalRoundData(); }) gm.loadLocalRoundData();
  for (SingleRoundType t : {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade}) {
    if constexpr (requires { gm.loadSingleLocalRankData(t); }) gm.loadSingleLocalRankData(t);
  }
  if constexpr (requires { gm.loadActivityMemoryRoundData(); }) gm.loadActivityMemoryRoundData();
  if constexpr (requires { gm.loadActivityArcadeRankData(); }) gm.loadActivityArcadeRankData();
  if constexpr (requires { gm.loadLocalAchieveData(); }) gm.loadLocalAchieveData();
  for (int t = 1; t <= 3; ++t) {
    if constexpr (requires { gm.loadSingleGameLocalRankData(static_cast<SingleRoundType>(t)); })
      gm.loadSingleGameLocalRankData(static_cast<SingleRoundType>(t));
  }
}
}  // namespace

void GameManager::loadLocalRecordsOfLogin() { loadInOrder(*this); }
