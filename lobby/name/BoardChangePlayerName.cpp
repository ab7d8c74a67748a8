/*
 * Builds the board for a paid name change and guards its submission. A tap first passes the
 * diamond check in changeClick, then OnLoginClick reads the field, has FormChecks judge the name
 * and leaves the request and its reply to PlayerNameSubmit. The busy flag lets one submission run
 * at a time and is shared with send, which clears it after a refusal.
 */
#include "lobby/name/BoardChangePlayerName.h"

#include <string>

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/account/FormChecks.h"
#include "lobby/boards/LobbyBoardBuild.h"
#include "lobby/name/PlayerNameSubmit.h"
#include "lobby/shop/ShopBoards.h"

ENGINE_REGISTER_COMPONENT(BoardChangePlayerName);

namespace {
// The backdrop and close, the name field, the price and submit.
const engine::TemplateRegistration changeNameTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardChangePlayerName", [](engine::Transform* parent) {
      const engine::Vector2 size{560.f, 340.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardChangePlayerName", parent, size, "修改名字");
      auto* board = f.root->addComponent<BoardChangePlayerName>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->userNameText_ = LobbyBoardBuild::inputField("userNameText_", f.panel, {400.f, 60.f}, {0.f, 40.f}, "");
      NSUIBuild::image(NSUIBuild::rect("Diamond", f.panel, {40.f, 40.f}, {-40.f, -30.f}), "Images/UI/diamond");
      // The price shown is fixed text, while the check in changeClick uses costDiamond; a new
      // price has to be set in both places.
      LobbyBoardBuild::label("Price", f.panel, "300", 26, {20.f, -30.f}, {80.f, 40.f});
      board->changeButton_ =
          NSUIBuild::button("changeButton_", f.panel, {200.f, 64.f}, {0.f, -110.f}, "Images/UI/buttonGreen", "确定");
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardChangePlayerName::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(changeButton_, this, &BoardChangePlayerName::changeClick);
  LobbyBoardBuild::bind(closeButton_, this, &BoardChangePlayerName::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardChangePlayerName::closeClick);
}

void BoardChangePlayerName::start() {
  // Does nothing when the template has already bound the buttons; bound_ keeps a tap from running
  // its handler twice.
  bindButtons();
  if (engine::InputField* f = userNameText_.get()) f->setText(PlayerNameSubmit::shownName());
}

void BoardChangePlayerName::changeClick() {
  // The diamonds in hand are only a gate: the server charges them.
  if (ShopBoards::diamonds() < costDiamond) {
    ShopBoards::diamondShortage();
    return;
  }
  GameManager::current()->playSoundEffect("Audio/tap_button");
  startTask(OnLoginClick());
}

void BoardChangePlayerName::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}

engine::Task BoardChangePlayerName::OnLoginClick() {
  if (busy) co_return;
  // Set before the wait for the server, so a second tap during the request ends at the check
  // above.
  busy = true;
  GameManager* gm = GameManager::current();
  const std::string typed = PlayerNameSubmit::typed(userNameText_.get());
  const FormChecks::Verdict v =
      FormChecks::changeName(typed, gm->getLocalData(PlayerNameSubmit::NameKey), FormChecks::forbiddenWords());
  // Any verdict other than Send shows its message and keeps the board open, an unchanged name
  // included. The flag has to be cleared here, or the button would stay dead.
  if (v.kind != FormChecks::Verdict::Kind::Send) {
    gm->showToast(v.message);
    busy = false;
    co_return;
  }
  // This board sends 1 as isFree, the first-choice board 0. The flag goes by reference because
  // send decides when it is cleared.
  co_await PlayerNameSubmit::send(this, typed, 1, busy);
}
