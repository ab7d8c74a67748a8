/*
 * Builds the feedback board and sends its text to the server. The template creates the widgets and
 * binds them; a click on send checks the text, and only an accepted text starts the coroutine,
 * which posts the record, applies the reply and closes the board. The flag isExe is shared between
 * clicks and keeps a second send from starting.
 */
#include "lobby/settings/BoardOpinion.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/Log.h"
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

ENGINE_REGISTER_COMPONENT(BoardOpinion);

namespace {
const engine::TemplateRegistration opinionTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardOpinion", [](engine::Transform* parent) {
      const engine::Vector2 size{640.f, 440.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardOpinion", parent, size, "反馈");
      auto* board = f.root->addComponent<BoardOpinion>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      engine::InputField* input =
          LobbyBoardBuild::inputField("inputText_", f.panel, {560.f, 220.f}, {0.f, 20.f}, "请输入您的意见");
      input->setMultiLine(true);
      board->inputText_ = input;
      board->sendButton_ =
          NSUIBuild::button("sendButton_", f.panel, {200.f, 64.f}, {0.f, -150.f}, "Images/UI/buttonGreen", "发送");
      // Must follow the assignments above, because binding goes through the handles and happens
      // just once.
      board->bindButtons();
      return f.root;
    });
}  // namespace

void BoardOpinion::bindButtons() {
  // Both the template and start() come here; without the flag each button could get its handler
  // twice.
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(sendButton_, this, &BoardOpinion::sendClick);
  LobbyBoardBuild::bind(closeButton_, this, &BoardOpinion::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardOpinion::closeClick);
}

void BoardOpinion::sendClick() {
  const FormChecks::Verdict v = FormChecks::opinion(AccountBoards::text(inputText_.get()));
  if (v.kind != FormChecks::Verdict::Kind::Send) {
    AccountBoards::toast(v.message);
    GameManager::current()->playSoundEffect("Audio/waringEffect");
    return;
  }
  startTask(OnConformButtonClick());
}

engine::Task BoardOpinion::OnConformButtonClick() {
  if (isExe) co_return;
  // Set before the first suspension, so a second click during the wait ends at the test above.
  isExe = true;
  // The record is owned by the coroutine, so it outlives the wait for the reply.
  auto record = std::make_shared<OpinionWrapper>();
  record->opinionContent = AccountBoards::text(inputText_.get());
  engine::Log::info("BoardOpinion: {}", record->opinionContent);
  co_await record->sync();
  if (record->hasServerError()) co_return;
  record->syncToMemory();
  AccountBoards::toast("发送成功!非常感谢!");
  NSUIExtend::CCClose(&transform());
}

void BoardOpinion::closeClick() { AccountBoards::close(this); }
