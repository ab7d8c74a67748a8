#pragma once
// Signs the device in to another bound account by its name and password and
// returns to the logon scene, whose next login uses that account.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardChangeUserAccountPassword : public engine::Component {
 public:
  engine::Handle<engine::InputField> userNameText_, passwordText_;
  engine::Handle<engine::Button> changeButton_, closeButton_, blackButton_;
  bool busy = false;

  void changeClick();
  void closeClick();
  engine::Task OnLoginClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
