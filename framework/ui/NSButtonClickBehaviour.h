#pragma once
// Base of button behaviours with a guard: a click that the guard refuses
// plays the warning sound; one it lets through plays the button sound and
// starts the subclass's click task (a new task for every click).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
}

class NSButtonClickBehaviour : public engine::Component {
 public:
  engine::Handle<engine::Button> btn_;

  virtual std::string getMusic() const { return "Audio/tap_button"; }
  virtual bool CanClick() { return true; }
  virtual engine::Task SyncClick() = 0;

  void Click();

 protected:
  // Takes the button of its own object and listens to its clicks.
  void awake() override;
};
