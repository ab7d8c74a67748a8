#pragma once
// The drag input on the pieces layer (whose object is also the parent of every
// piece): a drag from a piece toward one of its neighbours swaps the two; the
// direction comes from the drag's angle alone, by six 60-degree sectors.
#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

class Cap;
class CapHelper;

class CapsController : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
 public:
  engine::Handle<CapHelper> capHelper;
  engine::Vector2 dragStartPosition;
  engine::Vector2 dragEndPosition;

  // The direction of the recorded drag.
  CapDirection getCapDirection() const;
  // The direction of a drag vector (screen units, y upward): the sector of
  // atan2(x, y) in degrees, tested N, NE, SE, S, SW, NW with bounds included.
  static CapDirection directionOfDrag(engine::Vector2 v);
  // The sector of an angle in degrees (0 up, 90 right, +-180 down).
  static CapDirection directionOfAngle(float a);
  // The cell under a screen position, through the helper object on the canvas.
  CapPosition cellUnderScreen(engine::Vector2 screen) const;

  // The platform's drag events; also callable with a bare screen position.
  void onBeginDrag(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;
  void onEndDrag(engine::PointerEventData& e) override;
  void dragBegins(engine::Vector2 screen);
  void dragEnds(engine::Vector2 screen);
};
