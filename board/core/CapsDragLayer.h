#pragma once
// The drag input both board games share, on the caps layer (whose object is also
// the parent of every piece): it records where a drag begins and ends, reads its
// direction by six 60-degree sectors of the drag's angle, and finds the layer's
// point under a screen position through the helper object on the canvas. What a
// drag does is each game's own (dragBegins, dragEnds).
#include "board/CapEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

class CapHelper;

namespace boardcore {

class CapsDragLayer : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
 public:
  engine::Handle<CapHelper> capHelper;
  engine::Vector2 dragStartPosition;
  engine::Vector2 dragEndPosition;

  // The direction of the recorded drag.
  CapDirection getCapDirection() const { return directionOfDrag(dragEndPosition - dragStartPosition); }
  // The direction of a drag vector (screen units, y upward): the sector of
  // atan2(x, y) in degrees, tested N, NE, SE, S, SW, NW with bounds included.
  static CapDirection directionOfDrag(engine::Vector2 v);
  // The sector of an angle in degrees (0 up, 90 right, +-180 down).
  static CapDirection directionOfAngle(float a);

  // The platform's drag events; the game's steps are also callable with a bare screen position.
  void onBeginDrag(engine::PointerEventData& e) override { dragBegins(e.position); }
  void onDrag(engine::PointerEventData&) override {}
  void onEndDrag(engine::PointerEventData& e) override { dragEnds(e.position); }
  virtual void dragBegins(engine::Vector2 screen) = 0;
  virtual void dragEnds(engine::Vector2 screen) = 0;

 protected:
  // The point of this layer under a screen position: the helper, placed at the canvas
  // point, has its world position carried into this layer's space. False without the
  // canvas or the helper.
  bool layerPointUnder(engine::Vector2 screen, engine::Vector2& onLayer) const;
};

}  // namespace boardcore
