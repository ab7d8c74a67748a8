/*
 * Finds the controller a HUD piece may read, or null when there is none for its scene.
 */
#include "single/hud/SingleHudPiece.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "single/SingleGameManager.h"

SingleGameManager* singlehud::controllerOf(const engine::Component& piece) {
  SingleGameManager* gm = SingleGameManager::existing();
  // Callers read `saveData` without a check of their own, so a controller lacking it counts as
  // none.
  if (!gm || !gm->saveData) return nullptr;
  if (gm->object().sceneId() != piece.object().sceneId()) return nullptr;
  return gm;
}
