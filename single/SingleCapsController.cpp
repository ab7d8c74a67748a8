/*
 * Turns a drag into a move in three steps that share the manager's currentSelectCap: the press
 * finds the cell and keeps its cap, the moves update dragPos, and the release takes a direction
 * and acts on the kept cap. In a memory round the press alone acts, by flipping the cap. All three
 * steps do nothing while touchEnable is off.
 */
#include "single/SingleCapsController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SingleCapsController);

CapPosition SingleCapsController::cellUnderScreen(engine::Vector2 screen) const {
  SingleGameManager* gm = SingleGameManager::current();
  engine::Vector2 onLayer;
  if (!layerPointUnder(screen, onLayer)) return {-1, -1};
  return gm->getCapPositionByGLPosition(onLayer);
}

void SingleCapsController::onDrag(engine::PointerEventData& e) { dragMoves(e.position); }

void SingleCapsController::dragBegins(engine::Vector2 screen) {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable) return;
  dragStartPosition = screen;
  const CapPosition cell = cellUnderScreen(screen);
  SingleCap* cap = gm->capAt(cell);
  if (gm->isMemoryRound()) {
    if (cap && static_cast<int>(cap->type) < 200) gm->flipCap(cap);
    return;
  }
  if (cap) {
    const int kind = static_cast<int>(cap->type);
    // Kinds below 200 and from 300 up can be selected; a 200 only plays the wrong sound.
    if (kind < 200 || kind >= 300)
      gm->currentSelectCap = cap;
    else
      gm->playSoundEffect("Audio/wrong");
  }
  if (gm->isPuzzleRound()) gm->tellPetsOn(cell);
}

void SingleCapsController::dragMoves(engine::Vector2 screen) {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable || gm->isMemoryRound()) return;
  dragPos = screen;
}

void SingleCapsController::dragEnds(engine::Vector2 screen) {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable || gm->isMemoryRound()) return;
  dragEndPosition = screen;
  const CapDirection d = getCapDirection();
  SingleCap* selected = gm->currentSelectCap.get();
  if (d == CapDirection::UNKOWN || !selected) return;
  // A special needs a direction but no neighbour, so it is handled before the neighbour is looked
  // up.
  if (static_cast<int>(selected->type) >= 300) {
    selected->doSelectClick();
    return;
  }
  SingleCap* neighbour = gm->capByCap(selected, d);
  // Only a neighbour below 200 can be swapped with; toward a 200, a special or no cap at all the
  // selection is dropped.
  if (neighbour && static_cast<int>(neighbour->type) < 200) {
    gm->swapCapPos(selected, neighbour, true);
    return;
  }
  gm->currentSelectCap.reset();
  gm->playSoundEffect("Audio/wrong");
}
