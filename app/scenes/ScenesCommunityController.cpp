#include "app/scenes/ScenesCommunityController.h"

#include "app/GameManager.h"
#include "app/ShellLanguage.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ScenesCommunityController);

namespace {

void showWhen(const engine::Handle<engine::SceneObject>& button, bool shown) {
  if (auto* o = button.get()) o->setActive(shown);
}

}  // namespace

void ScenesCommunityController::start() {
  GameManager* gm = GameManager::current();
  gm->playBackgroudMusic("Audio/seawave", 1.f);
  // A name that names no board opens nothing; the name stays for whoever clears it.
  if (!gm->lastShowBoard.empty()) gm->showBoard(gm->lastShowBoard);
  gm->preLoadRewardedEnergyAd();
  gm->preLoadRewardedDiamondAd();
  applyOpenStates();
  remindGuestOnFirstLogin();
}

void ScenesCommunityController::applyOpenStates() {
  GameManager* gm = GameManager::current();
  // Without open states every button keeps the visibility the scene was built with.
  if (!gm->openState) return;
  const NSOpenState& s = *gm->openState;
  showWhen(activityMemoryButton_, s.memoryState == ActivityState::Open);
  showWhen(activityArcadeButton_, s.arcadeState == ActivityState::Open);
  showWhen(activityChallengeButton_, s.challengeState == ActivityState::Open);
  showWhen(newVersionButton_, s.newVersionState == ActivityState::Open);
  if (s.questionnaireState != ActivityState::Open)
    showWhen(questionnaireButton_, false);
  else if (gm->useSystemLanguage == ShellLanguage::Chinese)
    showWhen(questionnaireButton_, true);
  // Open while English is chosen: as built.
}

void ScenesCommunityController::remindGuestOnFirstLogin() {
  GameManager* gm = GameManager::current();
  if (!gm->isFirstLogining) return;
  gm->isFirstLogining = false;
  if (gm->getLocalData("GuestUser").empty()) gm->showBoard("BoardGuest", true);
}
