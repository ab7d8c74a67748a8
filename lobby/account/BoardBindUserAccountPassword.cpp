/*
 * Builds the form that binds an account and runs its request. The template stores the fields and
 * buttons in the board and binds them; a tap then goes through registerClick and the base's send
 * to OnLoginClick, which checks the texts, sends the record and acts on the reply. loadData has to
 * be called before that reply if a settings board is to be refreshed.
 */
#include "lobby/account/BoardBindUserAccountPassword.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/BoardSettingBindUser.h"
#include "lobby/account/FormChecks.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardBindUserAccountPassword);

namespace {
const engine::TemplateRegistration bindTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBindUserAccountPassword", [](engine::Transform* parent) {
      const engine::Vector2 size{600.f, 440.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardBindUserAccountPassword", parent, size, "绑定账号");
      auto* board = f.root->addComponent<BoardBindUserAccountPassword>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      // The three fields are 58 high and stand 75 apart, which leaves a gap of 17 between them.
      board->userNameText_ = LobbyBoardBuild::inputField("userNameText_", f.panel, {420.f, 58.f}, {0.f, 100.f}, "账号");
      board->passwordText_ =
          LobbyBoardBuild::inputField("passwordText_", f.panel, {420.f, 58.f}, {0.f, 25.f}, "密码", true);
      board->verifyPasswordText_ =
          LobbyBoardBuild::inputField("verifyPasswordText_", f.panel, {420.f, 58.f}, {0.f, -50.f}, "重复密码", true);
      board->registerButton_ =
          NSUIBuild::button("registerButton_", f.panel, {220.f, 64.f}, {0.f, -145.f}, "Images/UI/buttonGreen", "绑定");
      // Comes after the handles are filled, because binding happens only once and the later call
      // from start() returns early.
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardBindUserAccountPassword::bindSend() {
  LobbyBoardBuild::bind(registerButton_, this, &BoardBindUserAccountPassword::registerClick);
}

void BoardBindUserAccountPassword::loadData(BoardSettingBindUser* statusBoard) { boardSettingBindUser_ = statusBoard; }

void BoardBindUserAccountPassword::registerClick() { send(); }

engine::Task BoardBindUserAccountPassword::OnLoginClick() {
  // A second tap while a request is under way ends here, after its tap sound. Both failure paths
  // below clear the flag so that the form can be sent again.
  if (busy) co_return;
  busy = true;
  const std::string name = AccountBoards::text(userNameText_.get());
  const std::string password = AccountBoards::text(passwordText_.get());
  // The check gets the texts as typed; trimming is applied only to what goes into the record.
  const FormChecks::Verdict v = FormChecks::bindAccount(name, password, AccountBoards::text(verifyPasswordText_.get()));
  if (v.kind != FormChecks::Verdict::Kind::Send) {
    AccountBoards::toast(v.message);
    busy = false;
    co_return;
  }
  // The record is held by a shared pointer in the coroutine, so it outlives the wait and its error
  // state can be read afterwards.
  auto record = std::make_shared<BindingAccountPassword>();
  record->userName = FormChecks::trimmed(name);
  record->userPassword = FormChecks::trimmed(password);
  co_await record->sync();
  if (record->hasServerError()) {
    busy = false;
    // The error text is the central error board's; the field keeps the mark while the board lives.
    if (engine::InputField* f = userNameText_.get())
      if (auto* img = f->object().getComponent<engine::Image>()) img->setColor(engine::Color::red());
    co_return;
  }
  AccountBoards::toast("绑定成功!");
  // The handle is empty when no settings board was passed in, and the refresh is then skipped.
  if (BoardSettingBindUser* status = boardSettingBindUser_.get()) status->refreshData();
  GameManager::current()->saveLocalData("GuestUser", "1");
  // Closing comes last because it destroys this board immediately. For the same reason busy is not
  // cleared on success.
  NSUIExtend::CCClose(&transform());
}
