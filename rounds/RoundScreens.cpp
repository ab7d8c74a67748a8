/*
 * Looks up the canvas and the round for the boards, and sets the game manager's round fields
 * before a scene change. The lookups fall back to null, 0 or AnyCap, and sounds or boards asked
 * for without a game manager are ignored. The hand-over functions and `leaveForLobby` have no such
 * fallback and need a live game manager. An exit calls its hand-over first and `leaveForLobby`
 * after it.
 */
#include "rounds/RoundScreens.h"

#include "app/GameManager.h"
#include "app/records/ClassicRound.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "framework/ui/NSUICanvas.h"

namespace RoundScreens {

NSUICanvas* canvas() { return GameManager::IsAlive() ? GameManager::current()->canvas() : nullptr; }

CoreGameManager* roundInPlay() { return CoreGameManager::existing(); }

// 0 also comes back when a controller exists but holds no save data.
int roundIdInPlay() {
  CoreGameManager* gm = roundInPlay();
  return gm && gm->saveData ? gm->saveData->round : 0;
}

RoundType roundTypeInPlay() {
  CoreGameManager* gm = roundInPlay();
  return gm && gm->currentClassicRound ? gm->currentClassicRound->roundType : RoundType::AnyCap;
}

bool isActivityRound(RoundType type) { return type == RoundType::ActivityMemory || type == RoundType::ActivityArcade; }

void playSound(const std::string& name) {
  if (GameManager::IsAlive()) GameManager::current()->playSoundEffect(name);
}

void tapSound() { playSound(TapSound); }

engine::Component* openByName(const std::string& typeName, bool scaleIn) {
  return GameManager::IsAlive() ? GameManager::current()->showBoard(typeName, scaleIn) : nullptr;
}

void setShown(engine::SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}

void setShown(engine::Component* component, bool shown) {
  if (component) component->object().setActive(shown);
}

// Takes the round just finished, not the one to open: 12 sets `gameRound` to 13. A restart passes
// its round through unchanged.
void handOverNextRound(int round) {
  GameManager* gm = GameManager::current();
  gm->isLoadingData = false;
  gm->isStartNewRound = true;
  gm->gameRound = round + 1;
}

void handOverRestart(int round) {
  GameManager* gm = GameManager::current();
  gm->isLoadingData = false;
  gm->isReStartRound = true;
  gm->gameRound = round;
}

void handOverReturn() { GameManager::current()->gameRound = 0; }

void leaveForLobby() {
  engine::Resources::shared().unloadUnused();
  GameManager::current()->LoadSceneLevel(NSSceneType::Community);
}

}  // namespace RoundScreens
