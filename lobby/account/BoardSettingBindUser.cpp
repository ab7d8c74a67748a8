/*
 * Builds the binding status board and fills it from a server query. When the board starts,
 * getAccountInfo reads the locally stored account id, asks the server about it and, if the account
 * is bound, shows the marker and the name and keeps that name in boundName_. The name then gates
 * the password change and is handed to BoardBindUserNewPassword. The bind entry opens
 * BoardBindUserAccountPassword, which receives this board. busy keeps two status queries from
 * overlapping.
 */
#include "lobby/account/BoardSettingBindUser.h"

#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/BoardBindUserAccountPassword.h"
#include "lobby/account/BoardBindUserNewPassword.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardSettingBindUser);

namespace {
const engine::TemplateRegistration bindUserTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingBindUser", [](engine::Transform* parent) {
      const engine::Vector2 size{620.f, 400.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardSettingBindUser", parent, size, "绑定账号");
      auto* board = f.root->addComponent<BoardSettingBindUser>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->accountPasswordButton_ = NSUIBuild::button("accountPasswordButton_", f.panel, {240.f, 64.f},
                                                        {-130.f, 60.f}, "Images/UI/buttonGreen", "账号密码");
      board->gamecenterButton_ =
          NSUIBuild::button("gamecenterButton_", f.panel, {240.f, 64.f}, {130.f, 60.f}, "Images/UI/button", "游戏中心");
      engine::SceneObject* state = NSUIBuild::rect("bindingState_", f.panel, {40.f, 40.f}, {-230.f, -40.f});
      NSUIBuild::image(state, "Images/UI/star");
      // The marker starts hidden, and only a reply that confirms the binding switches it on.
      state->setActive(false);
      board->bindingState_ = state;
      board->userNameTxt_ = LobbyBoardBuild::label("userNameTxt_", f.panel, "未绑定", 26, {-40.f, -40.f}, {300.f, 44.f},
                                                   engine::TextAnchor::MiddleLeft);
      board->changePasswordButton_ = NSUIBuild::button("changePasswordButton_", f.panel, {240.f, 64.f}, {0.f, -135.f},
                                                       "Images/UI/buttonYellow", "修改密码");
      // The handles must be filled first: bindButtons sets bound_ on its first run, so a button
      // assigned afterwards would never be bound.
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardSettingBindUser::bindButtons() {
  // The template and start() both call this; the flag keeps the second call from binding each
  // click twice.
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(closeButton_, this, &BoardSettingBindUser::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardSettingBindUser::closeClick);
  LobbyBoardBuild::bind(accountPasswordButton_, this, &BoardSettingBindUser::accountPasswordClick);
  LobbyBoardBuild::bind(gamecenterButton_, this, &BoardSettingBindUser::gamecenterClick);
  LobbyBoardBuild::bind(changePasswordButton_, this, &BoardSettingBindUser::changePasswordClick);
}

void BoardSettingBindUser::start() {
  bindButtons();
  refreshData();
}

// A refresh asked for while a query is running is dropped, not queued, because getAccountInfo
// returns at once when busy is set.
void BoardSettingBindUser::refreshData() { startTask(getAccountInfo()); }

engine::Task BoardSettingBindUser::getAccountInfo() {
  if (busy) co_return;
  engine::Button* entry = accountPasswordButton_.get();
  // The bind entry is locked while the query runs, so that no binding is started before the
  // account's state is known.
  if (entry) entry->setInteractable(false);
  busy = true;
  const std::string cuid = GameManager::current()->getLocalData("BindingUserData");
  if (cuid.empty()) {
    busy = false;
    co_return;
  }
  auto record = std::make_shared<GetAccountDevInfo>();
  record->cuid = cuid;
  co_await record->sync();
  // This refers into the record, which the local shared_ptr keeps alive to the end of the
  // coroutine.
  const auto& info = record->accountDevInfo;
  if (!record->hasServerError() && info && info->isBindAccountPassword) {
    // The handle is asked again instead of reusing entry, since the button may have gone while the
    // request was pending.
    if (engine::Button* b = accountPasswordButton_.get())
      if (auto* caption = b->object().getComponentInChildren<engine::Text>(true))
        caption->setText(NSLocalize::localizeForCode("已绑定"));
    if (engine::SceneObject* s = bindingState_.get()) s->setActive(true);
    if (engine::Text* t = userNameTxt_.get()) t->setText(info->name);
    boundName_ = info->name;
  } else if (engine::Button* b = accountPasswordButton_.get()) {
    // Reached when the account is not bound, but also when the query failed or brought no info; in
    // these cases the entry opens again.
    b->setInteractable(true);
  }
  busy = false;
}

void BoardSettingBindUser::accountPasswordClick() {
  AccountBoards::tap();
  // openScaled can yield null, so the form gets its link to this board only if it was opened.
  if (auto* b = AccountBoards::openScaled<BoardBindUserAccountPassword>()) b->loadData(this);
}

void BoardSettingBindUser::changePasswordClick() {
  AccountBoards::tap();
  if (boundName_.empty()) return;
  if (auto* b = AccountBoards::openScaled<BoardBindUserNewPassword>()) b->loadData(boundName_);
}

void BoardSettingBindUser::gamecenterClick() { AccountBoards::tap(); }

void BoardSettingBindUser::closeClick() { AccountBoards::close(this); }
