/*
 * Builds the board from which the player picks how to sign in to another bound account. The
 * template fills the button handles and binds them, and the account and password choice opens
 * BoardChangeUserAccountPassword, where the switch itself takes place. This board holds no account
 * data and stays open beneath the form.
 */
#include "lobby/account/BoardSettingChangeUser.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/BoardChangeUserAccountPassword.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardSettingChangeUser);

namespace {
const engine::TemplateRegistration changeUserTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingChangeUser", [](engine::Transform* parent) {
      const engine::Vector2 size{600.f, 320.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardSettingChangeUser", parent, size, "切换账号");
      auto* board = f.root->addComponent<BoardSettingChangeUser>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->accountPasswordButton_ = NSUIBuild::button("accountPasswordButton_", f.panel, {240.f, 64.f},
                                                        {-130.f, -20.f}, "Images/UI/buttonGreen", "账号密码");
      board->gamecenterButton_ = NSUIBuild::button("gamecenterButton_", f.panel, {240.f, 64.f}, {130.f, -20.f},
                                                   "Images/UI/button", "游戏中心");
      // Comes last because bindButtons reads the four handles and works only once per board.
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardSettingChangeUser::bindButtons() {
  // The template's call does the binding; the later one from start() finds the flag set and
  // leaves, so handlers are not doubled.
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(closeButton_, this, &BoardSettingChangeUser::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardSettingChangeUser::closeClick);
  LobbyBoardBuild::bind(accountPasswordButton_, this, &BoardSettingChangeUser::accountPasswordClick);
  LobbyBoardBuild::bind(gamecenterButton_, this, &BoardSettingChangeUser::gamecenterClick);
}

void BoardSettingChangeUser::accountPasswordClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardChangeUserAccountPassword>();
}

// Only the tap feedback runs; no board opens and no switch begins from this button.
void BoardSettingChangeUser::gamecenterClick() { AccountBoards::tap(); }

void BoardSettingChangeUser::closeClick() { AccountBoards::close(this); }
