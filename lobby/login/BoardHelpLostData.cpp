#include "lobby/login/BoardHelpLostData.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/boards/SlideInPanel.h"

ENGINE_REGISTER_COMPONENT(BoardHelpLostData);

namespace {
engine::TemplateRegistration lostDataTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardHelpLostData", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardHelpLostData", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      // The panel slides down to local y 220 of a frame set that far below the middle, so it
      // comes to rest in the middle of the screen; it starts above the screen.
      engine::SceneObject* frame = NSUIBuild::rect("Frame", &root->transform(), {560, 300}, {0, -220});
      engine::SceneObject* panel = NSUIBuild::rect("board", &frame->transform(), {560, 300}, {0, 640});
      NSUIBuild::image(panel, "Images/UI/panel");
      auto* board = root->addComponent<BoardHelpLostData>();
      board->board_ = panel;
      board->roundTxt_ =
          NSUIBuild::text(NSUIBuild::rect("roundTxt", &panel->transform(), {480, 150}, {0, 40}),
                          "未能登录游戏中心，无法通过游戏中心找回游戏进度。请确认已登录游戏中心后重新启动游戏。", 24,
                          engine::Color::bytes(70, 52, 30));
      board->okButton_ =
          NSUIBuild::button("okButton", &panel->transform(), {180, 64}, {0, -95}, "Images/UI/buttonGreen", "确定");
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardHelpLostData::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardHelpLostData> self(this);
  if (auto* b = okButton_.get())
    b->onClick.addListener([self] {
      if (self) self->okClick();
    });
}

void BoardHelpLostData::start() {
  if (auto* panel = board_.get()) SlideInPanel::slideIn(&panel->transform());
}

void BoardHelpLostData::okClick() { engine::SceneObject::destroyImmediate(&object()); }
