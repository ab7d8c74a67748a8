#pragma once
// Binds an account name and password to the stored account. The name and the
// password travel trimmed and only inside the request; nothing of them is kept.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "lobby/account/AccountFormBoard.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine
class BoardSettingBindUser;

class BoardBindUserAccountPassword : public AccountFormBoard {
 public:
  engine::Handle<engine::InputField> userNameText_, passwordText_, verifyPasswordText_;
  engine::Handle<engine::Button> registerButton_;
  engine::Handle<BoardSettingBindUser> boardSettingBindUser_;

  void loadData(BoardSettingBindUser* statusBoard);
  void registerClick();
  engine::Task OnLoginClick() override;

 protected:
  void bindSend() override;
};
