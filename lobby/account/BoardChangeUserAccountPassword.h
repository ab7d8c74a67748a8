#pragma once
// Signs the device in to another bound account by its name and password and
// returns to the logon scene, whose next login uses that account.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "lobby/account/AccountFormBoard.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardChangeUserAccountPassword : public AccountFormBoard {
 public:
  engine::Handle<engine::InputField> userNameText_, passwordText_;
  engine::Handle<engine::Button> changeButton_;

  void changeClick();
  engine::Task OnLoginClick() override;

 protected:
  void bindSend() override;
};
