/*
 * Builds the board for the first name and submits what is typed. It shares the field's starting
 * text, the request and the reply handling with the name change board through PlayerNameSubmit,
 * but checks no diamonds and treats an unchanged name as done. The busy flag covers the time from
 * the tap to the reply.
 */
#include "lobby/name/BoardEnterPlayerName.h"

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

ENGINE_REGISTER_COMPONENT(BoardEnterPlayerName);

namespace {
// The backdrop (which takes taps but closes nothing), the name field and submit.
const engine::TemplateRegistration enterNameTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardEnterPlayerName", [](engine::Transform* parent) {
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardEnterPlayerName", parent, {560.f, 320.f}, "输入名字");
      auto* board = f.root->addComponent<BoardEnterPlayerName>();
      board->userNameText_ = LobbyBoardBuild::inputField("userNameText_", f.panel, {400.f, 60.f}, {0.f, 20.f}, "");
      board->changeButton_ =
          NSUIBuild::button("changeButton_", f.panel, {200.f, 64.f}, {0.f, -95.f}, "Images/UI/buttonGreen", "确定");
      // Called once the submit button's handle is set; this is the board's only binding, as the
      // backdrop gets none.
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardEnterPlayerName::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(changeButton_, this, &BoardEnterPlayerName::changeClick);
}

void BoardEnterPlayerName::start() {
  bindButtons();
  // With no name stored the field starts as "NickName", otherwise with the stored name.
  if (engine::InputField* f = userNameText_.get()) f->setText(PlayerNameSubmit::shownName());
}

void BoardEnterPlayerName::changeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  startTask(OnLoginClick());
}

engine::Task BoardEnterPlayerName::OnLoginClick() {
  if (busy) co_return;
  busy = true;
  GameManager* gm = GameManager::current();
  const std::string typed = PlayerNameSubmit::typed(userNameText_.get());
  const FormChecks::Verdict v =
      FormChecks::enterName(typed, gm->getLocalData(PlayerNameSubmit::NameKey), FormChecks::forbiddenWords());
  // A refused name leaves the board open with its text, and clearing the flag allows another try.
  if (v.kind == FormChecks::Verdict::Kind::Refused) {
    gm->showToast(v.message);
    busy = false;
    co_return;
  }
  // An unchanged name needs no request: the board closes at once, without a toast and without
  // telling the listeners.
  if (v.kind == FormChecks::Verdict::Kind::Unchanged) {
    busy = false;
    NSUIExtend::CCClose(&transform());
    co_return;
  }
  // What is neither refused nor unchanged is sent, with 0 as isFree. From here send clears the
  // flag or closes the board.
  co_await PlayerNameSubmit::send(this, typed, 0, busy);
}
