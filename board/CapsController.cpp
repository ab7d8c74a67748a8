#include "board/CapsController.h"

#include <cmath>

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(CapsController);

CapDirection CapsController::directionOfDrag(engine::Vector2 v) {
  return directionOfAngle(std::atan2(v.x, v.y) * 180.f / static_cast<float>(M_PI));
}

CapDirection CapsController::directionOfAngle(float a) {
  if (a >= -30.f && a <= 30.f) return CapDirection::N;
  if (a >= 30.f && a <= 90.f) return CapDirection::NE;
  if (a >= 90.f && a <= 150.f) return CapDirection::SE;
  if (a >= 150.f || a <= -150.f) return CapDirection::S;
  if (a >= -150.f && a <= -90.f) return CapDirection::SW;
  if (a >= -90.f && a <= -30.f) return CapDirection::NW;
  return CapDirection::UNKOWN;  // not a number
}

CapDirection CapsController::getCapDirection() const { return directionOfDrag(dragEndPosition - dragStartPosition); }

CapPosition CapsController::cellUnderScreen(engine::Vector2 screen) const {
  CoreGameManager* gm = CoreGameManager::current();
  NSUICanvas* ui = BoardServices::ui();
  CapHelper* helper = capHelper.get();
  if (!ui || !helper) return {-1, -1};
  // The helper sits on the canvas: placed at the canvas position, its world
  // position is carried into the pieces layer's own space.
  engine::Transform& h = helper->transform();
  engine::Transform* canvasRoot = ui->rootRectTrans();
  const engine::Vector3 local = ui->getLocalPosFromScreen(screen, ui->rootRectTrans());
  if (h.parent() == canvasRoot) {
    h.setLocalPosition(local);
  } else if (canvasRoot) {
    h.setPosition(canvasRoot->transformPoint(local));
  }
  const engine::Vector3 onLayer = transform().inverseTransformPoint(h.position());
  return gm->getCapPositionByGLPosition({onLayer.x, onLayer.y});
}

void CapsController::onBeginDrag(engine::PointerEventData& e) { dragBegins(e.position); }
void CapsController::onDrag(engine::PointerEventData& e) { (void)e; }
void CapsController::onEndDrag(engine::PointerEventData& e) { dragEnds(e.position); }

void CapsController::dragBegins(engine::Vector2 screen) {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->touchEnable || gm->useItem) return;
  dragStartPosition = screen;
  const CapPosition cell = cellUnderScreen(screen);
  Cap* cap = gm->capAt(cell);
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
  if (d == CapDirection::UNKOWN) return;
  Cap* selected = gm->currentSelectCap.get();
  if (selected && (isColorCapType(selected->type) || selected->isSpecialGrey())) {
    const CapPosition next = CoreGameManager::neighbourPosition(selected->pos, d);
    if (gm->capAt(next) && gm->saveData->checkRoundItem(next.ToPosKey())) {
      gm->currentSelectCap.reset();
      gm->playSoundEffect("Audio/wrong");
      return;
    }
  }
  if (!selected) return;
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
