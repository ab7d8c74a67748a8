/*
 * Tracks whether a widget is pressed, hovered and interactable, and tints its target graphic to
 * match. The pointer handlers and setters change a flag or setting and then call applyState, which
 * picks the colour and remembers the interactable state it was picked for.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::awake() {
  if (!targetGraphic_) targetGraphic_ = object().getComponent<Graphic>();
}

void Selectable::setInteractable(bool i) {
  interactable_ = i;
  applyState();
}

bool Selectable::isInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::interactableFor(object());
}

void Selectable::setTargetGraphic(Graphic* g) {
  // The old graphic would otherwise keep the tint of its last state.
  if (auto* old = targetGraphic_.get()) old->canvasRenderer().setColor(Color::white());
  targetGraphic_ = g;
  applyState();
}

void Selectable::setColors(const ColorBlock& c) {
  colors_ = c;
  applyState();
}

void Selectable::setTransition(Transition t) {
  transition_ = t;
  if (t == Transition::None)
    if (auto* g = targetGraphic_.get()) g->canvasRenderer().setColor(Color::white());
  applyState();
}

void Selectable::applyState() {
  lastInteractable_ = isInteractable();
  Graphic* g = targetGraphic_.get();
  if (!g || transition_ != Transition::ColorTint) return;
  // Disabled wins over pressed, and pressed over hovered.
  Color c = !lastInteractable_ ? colors_.disabledColor
            : pressed_         ? colors_.pressedColor
            : hovered_         ? colors_.highlightedColor
                               : colors_.normalColor;
  g->canvasRenderer().setColor(c * colors_.colorMultiplier);
}

void Selectable::update() {
  // A canvas group can switch interaction off without a call to this widget, so the state is
  // compared here on each update.
  if (isInteractable() != lastInteractable_) applyState();
}

void Selectable::onDisable() {
  pressed_ = hovered_ = false;
  applyState();
}

void Selectable::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  applyState();
}

void Selectable::onPointerUp(PointerEventData&) {
  pressed_ = false;
  applyState();
}

void Selectable::onPointerEnter(PointerEventData&) {
  // Recorded even while not interactable, so the highlight is right once interaction returns.
  hovered_ = true;
  applyState();
}

void Selectable::onPointerExit(PointerEventData&) {
  hovered_ = false;
  applyState();
}

}  // namespace engine
