/*
 * Turns drag vectors into one of six directions and screen positions into points of the caps
 * layer, for the games' own drag steps to use.
 */
#include "board/core/CapsDragLayer.h"

#include <cmath>

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUICanvas.h"

namespace boardcore {

CapDirection CapsDragLayer::directionOfDrag(engine::Vector2 v) {
  // With x as the first argument the angle starts at up and grows clockwise: (1, 1) gives 45,
  // which is NE.
  return directionOfAngle(std::atan2(v.x, v.y) * 180.f / static_cast<float>(M_PI));
}

CapDirection CapsDragLayer::directionOfAngle(float a) {
  // Shared bounds go to the sector tested first, so exactly 30 is N, not NE.
  if (a >= -30.f && a <= 30.f) return CapDirection::N;
  if (a >= 30.f && a <= 90.f) return CapDirection::NE;
  if (a >= 90.f && a <= 150.f) return CapDirection::SE;
  if (a >= 150.f || a <= -150.f) return CapDirection::S;
  if (a >= -150.f && a <= -90.f) return CapDirection::SW;
  if (a >= -90.f && a <= -30.f) return CapDirection::NW;
  return CapDirection::UNKOWN;  // not a number
}

bool CapsDragLayer::layerPointUnder(engine::Vector2 screen, engine::Vector2& onLayer) const {
  NSUICanvas* ui = BoardServices::ui();
  CapHelper* helper = capHelper.get();
  if (!ui || !helper) return false;
  engine::Transform& h = helper->transform();
  engine::Transform* canvasRoot = ui->rootRectTrans();
  const engine::Vector3 local = ui->getLocalPosFromScreen(screen, ui->rootRectTrans());
  // The point is local to the canvas root, so a helper with another parent has to be placed
  // through world space.
  if (h.parent() == canvasRoot)
    h.setLocalPosition(local);
  else if (canvasRoot)
    h.setPosition(canvasRoot->transformPoint(local));
  const engine::Vector3 p = transform().inverseTransformPoint(h.position());
  onLayer = {p.x, p.y};
  return true;
}

}  // namespace boardcore
