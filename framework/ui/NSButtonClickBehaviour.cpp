/*
 * Routes the clicks of the object's own button through CanClick, which is asked anew each time,
 * before any task starts.
 */
#include "framework/ui/NSButtonClickBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSAppServices.h"

void NSButtonClickBehaviour::awake() {
  btn_ = object().getComponent<engine::Button>();
  if (!btn_) {
    engine::Log::error("NSButtonClickBehaviour::awake: \"{}\" has no button", object().name());
    return;
  }
  // The button may outlive this component; the handle turns its later clicks into nothing.
  engine::Handle<NSButtonClickBehaviour> self(this);
  btn_->onClick.addListener([self] {
    if (self) self->Click();
  });
}

void NSButtonClickBehaviour::Click() {
  if (!CanClick()) {
    NSAppServices::current().playSoundEffect("Audio/waringEffect");
    return;
  }
  NSAppServices::current().playSoundEffect("Audio/hitButton");
  startTask(SyncClick());
}
