#pragma once
// A new password for the bound account name the status board found.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "lobby/account/AccountFormBoard.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardBindUserNewPassword : public AccountFormBoard {
 public:
  engine::Handle<engine::InputField> passwordText_, verifyPasswordText_;
  engine::Handle<engine::Button> registerButton_;
  std::string accountName_;

  void loadData(const std::string& accountName);
  void registerClick();
  engine::Task OnLoginClick() override;

 protected:
  void bindSend() override;
};
