#pragma once
// The touch and drag input of the single-player board, on the caps layer
// (whose object is also the parent of every cap): a drag from a cap toward one
// of its neighbours swaps the two, by six sectors of the drag's angle; a drag
// that begins on a special fires it when it ends; in a memory round a touch
// turns a cap over. What counts as a drag is the input layer's threshold.
#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

class CapHelper;

class SingleCapsController : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
 public:
  engine::Handle<CapHelper> capHelper;
  engine::Vector2 dragPos;
  engine::Vector2 dragStartPosition;
  engine::Vector2 dragEndPosition;

  // The direction of the recorded drag (the sectors of the board game's input).
  CapDirection getCapDirection() const;
  // The cell under a screen position, through the helper object on the canvas.
  CapPosition cellUnderScreen(engine::Vector2 screen) const;

  void onBeginDrag(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;
  void onEndDrag(engine::PointerEventData& e) override;
  void dragBegins(engine::Vector2 screen);
  void dragMoves(engine::Vector2 screen);
  void dragEnds(engine::Vector2 screen);
};
