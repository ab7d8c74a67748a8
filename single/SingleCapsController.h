#pragma once
// The touch and drag input of the single-player board, on the caps layer
// (whose object is also the parent of every cap): a drag from a cap toward one
// of its neighbours swaps the two, by six sectors of the drag's angle; a drag
// that begins on a special fires it when it ends; in a memory round a touch
// turns a cap over. What counts as a drag is the input layer's threshold.
#include "board/CapPosition.h"
#include "board/core/CapsDragLayer.h"

class SingleCapsController : public boardcore::CapsDragLayer {
 public:
  engine::Vector2 dragPos;

  // The cell under a screen position, through the helper object on the canvas.
  CapPosition cellUnderScreen(engine::Vector2 screen) const;

  void onDrag(engine::PointerEventData& e) override;
  void dragBegins(engine::Vector2 screen) override;
  void dragMoves(engine::Vector2 screen);
  void dragEnds(engine::Vector2 screen) override;
};
