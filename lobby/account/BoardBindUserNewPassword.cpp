/*
 * Builds the board that sets a new password for an already bound account, and carries out its
 * submit. The template lambda creates the widgets, stores them in the board's handles and then
 * binds the buttons. loadData must supply the account name before a submit, because the form has
 * no name field and OnLoginClick puts accountName_ into the request as it stands. The board closes
 * only after the server accepts the change.
 */
#include "lobby/account/BoardBindUserNewPassword.h"

#include <memory>

#include "app/net/PlayerRoutes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/FormChecks.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardBindUserNewPassword);

namespace {
const engine::TemplateRegistration newPasswordTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBindUserNewPassword", [](engine::Transform* parent) {
      const engine::Vector2 size{600.f, 380.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardBindUserNewPassword", parent, size, "修改密码");
      auto* board = f.root->addComponent<BoardBindUserNewPassword>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->passwordText_ =
          LobbyBoardBuild::inputField("passwordText_", f.panel, {420.f, 58.f}, {0.f, 60.f}, "新密码", true);
      board->verifyPasswordText_ =
          LobbyBoardBuild::inputField("verifyPasswordText_", f.panel, {420.f, 58.f}, {0.f, -15.f}, "重复密码", true);
      board->registerButton_ =
          NSUIBuild::button("registerButton_", f.panel, {220.f, 64.f}, {0.f, -115.f}, "Images/UI/buttonGreen", "确定");
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardBindUserNewPassword::bindSend() {
  LobbyBoardBuild::bind(registerButton_, this, &BoardBindUserNewPassword::registerClick);
}

void BoardBindUserNewPassword::loadData(const std::string& accountName) { accountName_ = accountName; }

void BoardBindUserNewPassword::registerClick() { send(); }

engine::Task BoardBindUserNewPassword::OnLoginClick() {
  // One submit at a time: busy stays set across the co_await, so a second call during the request
  // ends here.
  if (busy) co_return;
  busy = true;
  const std::string password = AccountBoards::text(passwordText_.get());
  const FormChecks::Verdict v = FormChecks::newPassword(password, AccountBoards::text(verifyPasswordText_.get()));
  if (v.kind != FormChecks::Verdict::Kind::Send) {
    AccountBoards::toast(v.message);
    busy = false;
    co_return;
  }
  auto record = std::make_shared<ChangeAccountPassword>();
  record->userName = accountName_;
  // FormChecks::newPassword compares the trimmed entries, so the trimmed form is what goes out: "
  // abc " repeated as "abc" passes and sends "abc".
  record->userPassword = FormChecks::trimmed(password);
  co_await record->sync();
  busy = false;
  // busy is already cleared, so after a failure the board stays open and accepts another try.
  if (record->hasServerError()) {
    AccountBoards::toast("修改密码失败!");
    co_return;
  }
  AccountBoards::toast("修改密码成功!");
  NSUIExtend::CCClose(&transform());
}
