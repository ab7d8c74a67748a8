#pragma once
// A new password for the bound account name the status board found.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardBindUserNewPassword : public engine::Component {
 public:
  engine::Handle<engine::InputField> passwordText_, verifyPasswordText_;
  engine::Handle<engine::Button> registerButton_, closeButton_, blackButton_;
  std::string accountName_;
  bool busy = false;

  void loadData(const std::string& accountName);
  void registerClick();
  void closeClick();
  engine::Task OnLoginClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
