/*
 * Keeps the on/off value and the check graphic's alpha in step; a click takes the setIsOn path, so
 * it notifies listeners too.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  showCheck();
  // Last, so listeners already see the new value.
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showCheck();
}

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  showCheck();
}

void Toggle::showCheck() {
  if (auto* g = graphic_.get()) g->canvasRenderer().setAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace engine
