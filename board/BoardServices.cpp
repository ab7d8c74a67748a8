#include "board/BoardServices.h"

#include "app/GameManager.h"
#include "board/RoundRecords.h"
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
engine::Component* BoardServices::showBoard(const std::string& typeName) {
  return GameManager::current()->showBoard(typeName);
}
