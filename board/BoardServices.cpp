/*
 * Passes the board game's requests on to GameManager, the UI services and the preference store,
 * and holds no state of its own. Apart from ui() and the two round record functions, the calls
 * here need a current GameManager. Results of finished rounds go into maps on the player's data,
 * which GameManager then saves, while round saves go straight to the preference store.
 */
#include "board/BoardServices.h"

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/net/PlayerData.h"
#include "board/RoundRecords.h"
#include "engine/store/PreferenceStore.h"
#include "framework/ui/NSAppServices.h"

int BoardServices::gameRound() { return GameManager::current()->gameRound; }
void BoardServices::setGameRound(int round) { GameManager::current()->gameRound = round; }
std::shared_ptr<ClassicRoundBig> BoardServices::getClassicRoundBigByRound(int round) {
  return GameManager::current()->getClassicRoundBigByRound(round);
}
void BoardServices::playSoundEffect(const std::string& name) { GameManager::current()->playSoundEffect(name); }
void BoardServices::playBackgroudMusic(const std::string& name, float volume) {
  GameManager::current()->playBackgroudMusic(name, volume);
}
NSUICanvas* BoardServices::ui() { return NSAppServices::current().ui(); }
engine::Component* BoardServices::showBoard(const std::string& typeName, bool scaleIn) {
  return GameManager::current()->showBoard(typeName, scaleIn);
}
void BoardServices::stopBackgroudMusic() { GameManager::current()->stopBackgroudMusic(); }

void BoardServices::achieveByKey(int key) { GameManager::current()->achieveByKey(key); }
bool BoardServices::achieveIsCompletedByKey(int key) { return GameManager::current()->achieveIsCompletedByKey(key); }
int BoardServices::totalMatches() {
  const auto& player = GameManager::current()->playerData;
  return player ? player->totalMatches : 0;
}
void BoardServices::clearGameData(int round) { GameManager::current()->clearGameData(round); }
void BoardServices::clearLoadingData() { GameManager::current()->isLoadingData = false; }

bool BoardServices::keepRoundResult(int round, int star, float score) {
  GameManager* game = GameManager::current();
  if (!game->playerData) return false;
  auto& pending = game->playerData->localRoundDatas;
  // The first pending result stands: if round 5 is kept with two stars, a later call with three
  // stars returns false and changes nothing.
  if (pending.count(round)) return false;
  auto record = std::make_shared<RoundData>();
  record->round = round;
  record->star = star;
  record->score = score;
  record->state = RoundState::PassedNotCollect;
  pending[round] = record;
  // The save call is handed no record, so the entry has to be in the player's map before it.
  game->saveLocalRoundData();
  return true;
}

bool BoardServices::keepActivityMemoryResult(int round, float score) {
  GameManager* game = GameManager::current();
  if (!game->playerData) return false;
  // A separate map from the one for ordinary rounds, so the same round number can be pending in
  // both.
  auto& pending = game->playerData->localActivityMemoryRoundDatas;
  if (pending.count(round)) return false;
  pending[round] = score;
  game->saveActivityMemoryRoundData(true);
  return true;
}

std::string BoardServices::roundRecord(int round) {
  return engine::PreferenceStore::shared().getString(LocalKeys::gameData(round));
}
void BoardServices::saveRoundRecord(int round, const std::string& text) {
  engine::PreferenceStore& store = engine::PreferenceStore::shared();
  // Uses the same key as roundRecord(), so a new save replaces the round's earlier one.
  store.setString(LocalKeys::gameData(round), text);
  store.save();
}
