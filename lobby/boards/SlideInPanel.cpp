/*
 * Hands the panel's scene object to ActivitySlide::slideIn; a null panel does nothing.
 */
#include "lobby/boards/SlideInPanel.h"

#include "engine/core/Transform.h"

void SlideInPanel::slideIn(engine::Transform* panel) {
  if (panel) ActivitySlide::slideIn(&panel->object());
}
