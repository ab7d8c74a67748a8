#pragma once
// A pressable widget: a click on it (press and release over it) calls its
// click listeners while it is interactable.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  void onPointerClick(PointerEventData& e) override;
  // Clicks from code, as a user would: nothing while not interactable.
  void press();
};

}  // namespace engine
