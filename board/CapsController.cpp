/*
 * Turns a drag into a move in two halves that meet in the game manager's currentSelectCap: the
 * start of the drag selects a piece, and the end reads it back with the drag's direction to swap
 * it or fire it. Both halves do nothing while touch is off or an item is in use.
 */
#include "board/CapsController.h"

#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(CapsController);

CapPosition CapsController::cellUnderScreen(engine::Vector2 screen) const {
  CoreGameManager* gm = CoreGameManager::current();
  engine::Vector2 onLayer;
  // (-1, -1) lies outside the bounds, so a miss can't be mistaken for a cell.
  if (!layerPointUnder(screen, onLayer)) return {-1, -1};
  return gm->getCapPositionByGLPosition(onLayer);
}

void CapsController::dragBegins(engine::Vector2 screen) {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->touchEnable || gm->useItem) return;
  dragStartPosition = screen;
  const CapPosition cell = cellUnderScreen(screen);
  Cap* cap = gm->capAt(cell);
  // Memory rounds finish here: a colour cap is flipped, nothing is selected, and the item check
  // below is skipped.
  if (gm->isMemoryRound()) {
    if (cap && isColorCapType(cap->type)) gm->flipCap(cap);
    return;
  }
  if (gm->saveData->checkRoundItem(cell.ToPosKey())) {
    gm->playSoundEffect("Audio/wrong");
    return;
  }
  if (cap) {
    if (isColorCapType(cap->type) || cap->isSpecialGrey() || isSpecialCapType(cap->type))
      gm->currentSelectCap = cap;
    else
      gm->playSoundEffect("Audio/wrong");
  }
  gm->tellPetsOnCell(cell);
}

void CapsController::dragEnds(engine::Vector2 screen) {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->touchEnable || gm->useItem || gm->isMemoryRound()) return;
  dragEndPosition = screen;
  const CapDirection d = getCapDirection();
  // Without a direction neither a swap nor a special's tap follows, and the selection is kept.
  if (d == CapDirection::UNKOWN) return;
  Cap* selected = gm->currentSelectCap.get();
  if (selected && (isColorCapType(selected->type) || selected->isSpecialGrey())) {
    const CapPosition next = CoreGameManager::neighbourPosition(selected->pos, d);
    // The start cell's items were checked when the drag began; this checks the destination. An
    // empty destination passes here and is refused by the neighbour test below.
    if (gm->capAt(next) && gm->saveData->checkRoundItem(next.ToPosKey())) {
      gm->currentSelectCap.reset();
      gm->playSoundEffect("Audio/wrong");
      return;
    }
  }
  if (!selected) return;
  // A special fires where it stands, so the direction and the neighbour don't matter.
  if (isSpecialCapType(selected->type)) {
    selected->doSelectClick();
    return;
  }
  Cap* neighbour = gm->capByCap(selected, d);
  if (!neighbour || (!isColorCapType(neighbour->type) && !neighbour->isSpecialGrey())) {
    gm->currentSelectCap.reset();
    gm->playSoundEffect("Audio/wrong");
    return;
  }
  gm->swapCapPos(selected, neighbour, true);
}
