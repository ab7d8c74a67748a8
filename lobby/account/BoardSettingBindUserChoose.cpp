/*
 * Builds the board that offers binding the account or switching to another one, and routes each
 * choice to its own board. The template creates the widgets and binds the buttons, and start()
 * fills in the advice text. A choice opens BoardSettingBindUser or BoardSettingChangeUser without
 * closing this board. No account data is read or changed here.
 */
#include "lobby/account/BoardSettingBindUserChoose.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/BoardSettingBindUser.h"
#include "lobby/account/BoardSettingChangeUser.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardSettingBindUserChoose);

namespace {
const engine::TemplateRegistration chooseTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingBindUserChoose", [](engine::Transform* parent) {
      const engine::Vector2 size{620.f, 380.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardSettingBindUserChoose", parent, size, "账号");
      auto* board = f.root->addComponent<BoardSettingBindUserChoose>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      // Left empty on purpose: start() sets the text, so it passes through NSLocalize first.
      board->context_ = LobbyBoardBuild::label("context_", f.panel, "", 22, {0.f, 40.f}, {540.f, 140.f});
      board->bindUserButton_ = NSUIBuild::button("bindUserButton_", f.panel, {200.f, 64.f}, {-120.f, -120.f},
                                                 "Images/UI/buttonGreen", "绑定");
      board->changeUserButton_ = NSUIBuild::button("changeUserButton_", f.panel, {200.f, 64.f}, {120.f, -120.f},
                                                   "Images/UI/buttonYellow", "切换");
      // Must follow the handle assignments, because only the first bindButtons call has an effect.
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardSettingBindUserChoose::bindButtons() {
  // start() calls this again after the template did; without the flag one tap would be bound to
  // its handler twice.
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(closeButton_, this, &BoardSettingBindUserChoose::closeClick);
  // The dark backdrop shares the close handler, so a tap on it dismisses the board like the close
  // button.
  LobbyBoardBuild::bind(blackButton_, this, &BoardSettingBindUserChoose::closeClick);
  LobbyBoardBuild::bind(bindUserButton_, this, &BoardSettingBindUserChoose::bindUserClick);
  LobbyBoardBuild::bind(changeUserButton_, this, &BoardSettingBindUserChoose::changeUserClick);
}

void BoardSettingBindUserChoose::start() {
  bindButtons();
  // Advice, the source text itself, is the key given to the localization lookup.
  if (engine::Text* t = context_.get()) t->setText(NSLocalize::localizeForCode(Advice));
}

void BoardSettingBindUserChoose::bindUserClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardSettingBindUser>();
}

void BoardSettingBindUserChoose::changeUserClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardSettingChangeUser>();
}

void BoardSettingBindUserChoose::closeClick() { AccountBoards::close(this); }
