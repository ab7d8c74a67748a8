#pragma once
// Binds an account name and password to the stored account. The name and the
// password travel trimmed and only inside the request; nothing of them is kept.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine
class BoardSettingBindUser;

class BoardBindUserAccountPassword : public engine::Component {
 public:
  engine::Handle<engine::InputField> userNameText_, passwordText_, verifyPasswordText_;
  engine::Handle<engine::Button> registerButton_, closeButton_, blackButton_;
  engine::Handle<BoardSettingBindUser> boardSettingBindUser_;
  bool busy = false;

  void loadData(BoardSettingBindUser* statusBoard);
  void registerClick();
  void closeClick();
  engine::Task OnLoginClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
