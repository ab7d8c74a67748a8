#include "board/BoardServices.h"

#include "app/GameManager.h"
#include "app/LocalKeys.h"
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
std::string BoardServices::roundRecord(int round) {
  return engine::PreferenceStore::shared().getString(LocalKeys::gameData(round));
}
void BoardServices::saveRoundRecord(int round, const std::string& text) {
  engine::PreferenceStore& store = engine::PreferenceStore::shared();
  store.setString(LocalKeys::gameData(round), text);
  store.save();
}
