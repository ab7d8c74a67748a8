#pragma once
// The drag input of the board game on the pieces layer: a drag from a piece toward
// one of its neighbours swaps the two, a drag that begins on a special fires it when
// it ends, and in a memory round a touch turns a piece over; pieces on item cells
// stay where they are.
#include "board/CapPosition.h"
#include "board/core/CapsDragLayer.h"

class CapsController : public boardcore::CapsDragLayer {
 public:
  // The cell under a screen position, through the helper object on the canvas.
  CapPosition cellUnderScreen(engine::Vector2 screen) const;

  void dragBegins(engine::Vector2 screen) override;
  void dragEnds(engine::Vector2 screen) override;
};
