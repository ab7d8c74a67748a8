#pragma once
// An on/off widget: a click flips it; its check graphic is shown while on.
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Calls the listeners when the value changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* g);

  Event<bool> onValueChanged;

  void onPointerClick(PointerEventData& e) override;

 private:
  void showCheck();
  bool isOn_ = true;
  Handle<Graphic> graphic_;
};

}  // namespace engine
