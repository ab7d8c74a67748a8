#include "single/SingleCapsController.h"

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/CapsController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUICanvas.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SingleCapsController);

CapDirection SingleCapsController::getCapDirection() const {
  return CapsController::directionOfDrag(dragEndPosition - dragStartPosition);
}

CapPosition SingleCapsController::cellUnderScreen(engine::Vector2 screen) const {
  SingleGameManager* gm = SingleGameManager::current();
  NSUICanvas* ui = BoardServices::ui();
  CapHelper* helper = capHelper.get();
  if (!ui || !helper) return {-1, -1};
  // The helper lies directly under the canvas's root: placed at the canvas point, its
  // world position carried into this layer's space gives the cell.
  engine::Transform& h = helper->transform();
  engine::Transform* canvasRoot = ui->rootRectTrans();
  const engine::Vector3 local = ui->getLocalPosFromScreen(screen, ui->rootRectTrans());
  if (h.parent() == canvasRoot)
    h.setLocalPosition(local);
  else if (canvasRoot)
    h.setPosition(canvasRoot->transformPoint(local));
  const engine::Vector3 onLayer = transform().inverseTransformPoint(h.position());
  return gm->getCapPositionByGLPosition({onLayer.x, onLayer.y});
}

void SingleCapsController::onBeginDrag(engine::PointerEventData& e) { dragBegins(e.position); }
void SingleCapsController::onDrag(engine::PointerEventData& e) { dragMoves(e.position); }
void SingleCapsController::onEndDrag(engine::PointerEventData& e) { dragEnds(e.position); }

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
  if (static_cast<int>(selected->type) >= 300) {
    selected->doSelectClick();
    return;
  }
  SingleCap* neighbour = gm->capByCap(selected, d);
  if (neighbour && static_cast<int>(neighbour->type) < 200) {
    gm->swapCapPos(selected, neighbour, true);
    return;
  }
  gm->currentSelectCap.reset();
  gm->playSoundEffect("Audio/wrong");
}
