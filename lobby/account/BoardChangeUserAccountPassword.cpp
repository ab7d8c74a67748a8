/*
 * Builds the account switch form and carries out the switch. OnLoginClick validates the name and
 * password, sends them trimmed and, once the reply names an account id, stores that id locally and
 * loads the logon scene. BoardSettingBindUser reads the same BindingUserData key for its status
 * query. A refused form, a server error or a reply without an id clears busy and leaves the stored
 * binding untouched.
 */
#include "lobby/account/BoardChangeUserAccountPassword.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/FormChecks.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardChangeUserAccountPassword);

namespace {
const engine::TemplateRegistration switchTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardChangeUserAccountPassword", [](engine::Transform* parent) {
      const engine::Vector2 size{600.f, 380.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardChangeUserAccountPassword", parent, size, "切换账号");
      auto* board = f.root->addComponent<BoardChangeUserAccountPassword>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->userNameText_ = LobbyBoardBuild::inputField("userNameText_", f.panel, {420.f, 58.f}, {0.f, 60.f}, "账号");
      board->passwordText_ =
          LobbyBoardBuild::inputField("passwordText_", f.panel, {420.f, 58.f}, {0.f, -15.f}, "密码", true);
      board->changeButton_ =
          NSUIBuild::button("changeButton_", f.panel, {220.f, 64.f}, {0.f, -115.f}, "Images/UI/buttonGreen", "切换");
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardChangeUserAccountPassword::bindSend() {
  LobbyBoardBuild::bind(changeButton_, this, &BoardChangeUserAccountPassword::changeClick);
}

void BoardChangeUserAccountPassword::changeClick() { send(); }

engine::Task BoardChangeUserAccountPassword::OnLoginClick() {
  // busy spans the request and the later wait, so a repeated submit returns here instead of
  // sending a second switch.
  if (busy) co_return;
  busy = true;
  const std::string name = AccountBoards::text(userNameText_.get());
  const std::string password = AccountBoards::text(passwordText_.get());
  const FormChecks::Verdict v = FormChecks::switchAccount(name, password);
  if (v.kind != FormChecks::Verdict::Kind::Send) {
    AccountBoards::toast(v.message);
    busy = false;
    co_return;
  }
  auto record = std::make_shared<ChangeUserByAccountPassword>();
  record->userName = FormChecks::trimmed(name);
  record->userPassword = FormChecks::trimmed(password);
  co_await record->sync();
  // Nothing has been stored yet, so a server error leaves the device on its present account and
  // the form open.
  if (record->hasServerError()) {
    busy = false;
    co_return;
  }
  // Without an account id the switch has nowhere to go: storing an empty binding would make
  // the next login a fresh visitor and lose the way back to this account.
  if (record->cuid.empty()) {
    engine::Log::warning("BoardChangeUserAccountPassword: the switch reply names no account; the binding stays");
    busy = false;
    co_return;
  }
  GameManager* gm = GameManager::current();
  AccountBoards::toast("切换成功!");
  // The id replaces the earlier binding, and it has to be in place before the logon scene loads.
  gm->saveLocalData("BindingUserData", record->cuid);
  gm->saveLocalData("GuestUser", "1");
  // busy is still set during this wait, so no other submit can slip in between storing the id and
  // changing the scene.
  co_await engine::waitSeconds(0.1f);
  engine::Resources::shared().unloadUnused();
  busy = false;
  // The manager is fetched again because gm was taken before the coroutine suspended.
  GameManager::current()->LoadSceneLevel(NSSceneType::Logon);
}
