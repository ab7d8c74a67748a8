/*
 * Shows a failed request and turns one tap into one decision about it. The template builds the
 * widgets and binds the button, setCode() then fills in message and label, and a tap runs Click(),
 * clickTask() and OnClick() in that order. The stored code links the two halves: it picks the
 * words shown and later the action taken on the network client or the scene. The board closes
 * itself unless that action loads another scene.
 */
#include "app/errors/BoardServerError.h"

#include "app/GameManager.h"
#include "app/net/NSPomeloManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardServerError);

namespace {
// A dimmed screen that takes every tap, a panel with the message and one button.
engine::TemplateRegistration errorTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardServerError", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardServerError", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {520.f, 320.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::SceneObject* message = NSUIBuild::rect("Text", &panel->transform(), {460.f, 170.f}, {0.f, 50.f});
      auto* text = NSUIBuild::text(message, "", 28, engine::Color::bytes(70, 52, 30));
      auto* button = NSUIBuild::button("Button", &panel->transform(), {200.f, 64.f}, {0.f, -95.f},
                                       "Images/UI/buttonGreen", "确定");
      auto* board = root->addComponent<BoardServerError>();
      board->text_ = text;
      board->button_ = button;
      // Has to follow the two assignments above: bindButton() marks itself done even when button_
      // is still null, and a later call would then attach nothing.
      board->bindButton();
      return root;
    });

// Looks the label up among the button's children on each call and gives null when there is no
// button or no text below it, so callers check the result.
engine::Text* labelOf(engine::Button* button) {
  return button ? button->object().getComponentInChildren<engine::Text>(true) : nullptr;
}

// Decides the label alone. What a tap does is chosen by the switch in OnClick(), so a new code has
// to be considered in both places.
bool retries(int code) {
  return code == NSStatusCode::ClintNetTimeout || code == NSStatusCode::ClintNetError ||
         code == NSStatusCode::ServerConnectError;
}

// The codes whose decision leaves the scene: the board goes with it.
bool leavesScene(int code) {
  return code == NSStatusCode::ServerRepeartUniqueUser || code == NSStatusCode::KickFromServer ||
         code == NSStatusCode::ClintServerListError;
}
}  // namespace

void BoardServerError::bindButton() {
  if (bound_) return;
  bound_ = true;
  // The listener holds a handle instead of a bare pointer, so a tap that arrives after the board
  // is destroyed does nothing.
  engine::Handle<BoardServerError> self(this);
  if (button_)
    button_->onClick.addListener([self] {
      if (self) self->Click();
    });
}

void BoardServerError::setCode(int code) {
  if (text_) text_->setText(NSStatusCode::messageByCode(code));
  code_ = code;
  // The message and code are already stored here; only the label is left as it was.
  if (code == NSStatusCode::NoError) return;
  if (engine::Text* label = labelOf(button_.get()))
    label->setText(NSLocalize::localizeForCode(retries(code) ? "重试" : "确定"));
}

std::string BoardServerError::buttonLabel() const {
  engine::Text* label = labelOf(button_.get());
  return label ? label->text() : std::string();
}

void BoardServerError::Click() {
  // One decision per failure: a second tap (also in the same frame, before the board is gone)
  // would send the request twice or leave the scene twice.
  if (answered_) return;
  // Set before the task starts, so that a second tap during the task finds it true. It is not
  // reset, which makes a board good for one decision only.
  answered_ = true;
  startTask(clickTask());
}

engine::Task BoardServerError::clickTask() {
  OnClick();
  // The decision runs first, because the board's code is still needed for it. For a code such as
  // KickFromServer the close is skipped, since the scene change removes the board.
  if (!leavesScene(code_)) NSUIExtend::CCClose(&transform());
  // Also makes this function a coroutine; without any co_await the body would have to return a
  // Task itself.
  co_await engine::nextFrame();
}

// Expects the network client to exist, and the application object too for the codes that go to the
// logon scene. Example: a time-out opens the board with ServerConnectError, and the tap calls
// TimeOutResendMessage() and then closes it.
void BoardServerError::OnClick() {
  NSPomeloManager* client = NSPomeloManager::current();
  switch (code_) {
    case NSStatusCode::ClintNetTimeout:
    case NSStatusCode::ClintNetError:
    case NSStatusCode::ServerInternalError: client->ResendMessage(); break;
    case NSStatusCode::ServerConnectError: client->TimeOutResendMessage(); break;
    case NSStatusCode::ClintServerListError:
      client->ClearAllMessage();
      engine::Resources::shared().unloadUnused();
      GameManager::current()->LoadSceneLevel(NSSceneType::Logon);
      break;
    case NSStatusCode::ServerRepeartUniqueUser:
    case NSStatusCode::KickFromServer:
      // The pending messages and the last shown board are dealt with before the logon scene is
      // loaded, so the old session's state is not carried into it.
      GameManager::current()->resetLastShowBoard();
      client->ClearErrorAndResponseMessage();
      engine::Resources::shared().unloadUnused();
      GameManager::current()->LoadSceneLevel(NSSceneType::Logon);
      break;
    // Codes with no case of their own, ServerMaintaining for example, end the request here without
    // sending it again.
    default: client->ClearErrorAndResponseMessage(); break;
  }
}
