/*
 * Starts the puzzle lobby's music and, when isLoadingPuzzleData is set, a task that fetches the
 * puzzle rounds while a busy board is shown. The guest reminder does not wait for that task to
 * finish.
 */
#include "app/scenes/ScenesPuzzleCommunityController.h"

#include <memory>

#include "app/GameManager.h"
#include "app/net/RoundRoutes.h"
#include "app/scenes/ScenesCommunityController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ScenesPuzzleCommunityController);

void ScenesPuzzleCommunityController::start() {
  GameManager* gm = GameManager::current();
  gm->playBackgroudMusic("Audio/seawave", 1.f);
  if (gm->isLoadingPuzzleData) {
    // Cleared before the request runs, so a failed fetch is not repeated on the next visit unless
    // the flag is set again.
    gm->isLoadingPuzzleData = false;
    startTask(loadPuzzleData());
  }
  ScenesCommunityController::remindGuestOnFirstLogin();
}

engine::Task ScenesPuzzleCommunityController::loadPuzzleData() {
  GameManager* gm = GameManager::current();
  engine::Component* busy = gm->showBoard("BoardServerBusy");
  // Kept as a handle across the await and looked up again afterwards, so the removal is skipped
  // when there is no board to remove.
  engine::Handle<engine::SceneObject> busyObject = busy ? &busy->object() : nullptr;
  auto request = std::make_shared<LoadPuzzleRoundDatasWrapper>();
  co_await request->sync();
  // An error answer carries no rounds: copying it would wipe the player's puzzle progress.
  if (!request->hasServerError())
    request->syncToMemory();
  else
    engine::Log::warning("ScenesPuzzleCommunityController::loadPuzzleData: the server answered {}; rounds kept",
                         request->errorCode);
  if (auto* o = busyObject.get()) engine::SceneObject::destroyImmediate(o);
}
