/*
 * Registers the template of the guest reminder, a full-screen mask with a panel, a title, the memo
 * and one button, and closes the board when that button is tapped. The template lambda builds the
 * tree and stores the button in closeButton_ before it calls bindButtons, which needs that handle
 * to attach the tap.
 */
#include "lobby/login/BoardGuest.h"

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardGuest);

namespace {
engine::TemplateRegistration guestTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardGuest", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardGuest", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {560, 320});
      NSUIBuild::image(panel, "Images/UI/panel");
      NSUIBuild::text(NSUIBuild::rect("Title", &panel->transform(), {500, 50}, {0, 115}), "游客提示", 30,
                      engine::Color::bytes(70, 52, 30));
      NSUIBuild::text(NSUIBuild::rect("Memo", &panel->transform(), {480, 140}, {0, 20}),
                      "您正在以游客身份游戏，清除数据或更换设备后进度将无法找回。请在设置中绑定账号和密码。", 24,
                      engine::Color::bytes(70, 52, 30));
      auto* board = root->addComponent<BoardGuest>();
      board->closeButton_ = NSUIBuild::button("closeButton", &panel->transform(), {180, 64}, {0, -100},
                                              "Images/UI/buttonGreen", "知道了");
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardGuest::bindButtons() {
  // A second binding would add a second listener, and one tap would then play the sound and start
  // the close twice.
  if (bound_) return;
  bound_ = true;
  // The listener keeps a handle, not a raw this, so a tap after the component is gone does
  // nothing.
  engine::Handle<BoardGuest> self(this);
  if (auto* b = closeButton_.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

void BoardGuest::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}
