#pragma once
// Base of the widgets a user presses (button, toggle, slider, scroll bar,
// input field): the interactable switch and the colour tint of its target
// graphic for the normal, highlighted, pressed and disabled states. A widget
// is interactable when its own flag is on, it is active and enabled, and no
// canvas group above it switches interaction off.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class Transition { None, ColorTint };

  bool interactable() const { return interactable_; }
  void setInteractable(bool i);
  bool isInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* g);
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& c);
  Transition transition() const { return transition_; }
  void setTransition(Transition t);
  bool isPressed() const { return pressed_; }

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;

 protected:
  void awake() override;
  void onEnable() override { applyState(); }
  void onDisable() override;
  void update() override;
  void applyState();

 private:
  bool interactable_ = true;
  Handle<Graphic> targetGraphic_;
  ColorBlock colors_;
  Transition transition_ = Transition::ColorTint;
  bool pressed_ = false, hovered_ = false;
  bool lastInteractable_ = true;
};

}  // namespace engine
