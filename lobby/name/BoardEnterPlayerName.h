#pragma once
// The first choice of the player's name: free of charge and without a close
// button; only a submission (or submitting the stored name) closes it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardEnterPlayerName : public engine::Component {
 public:
  engine::Handle<engine::InputField> userNameText_;
  engine::Handle<engine::Button> changeButton_;
  bool busy = false;

  void changeClick();
  engine::Task OnLoginClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
