/*
 * Registers the template of the failed sign-in notice, a full-screen mask on which the base class
 * lays out panel, text and OK button.
 */
#include "lobby/login/BoardHelpLostData.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardHelpLostData);

namespace {
engine::TemplateRegistration lostDataTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardHelpLostData", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardHelpLostData", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      auto* board = root->addComponent<BoardHelpLostData>();
      board->buildLayout("未能登录游戏中心，无法通过游戏中心找回游戏进度。请确认已登录游戏中心后重新启动游戏。", "确定",
                         180);
      // Has to follow buildLayout, which makes the OK button to be bound.
      board->bindButtons();
      return root;
    });
}  // namespace

// The board is gone when this call returns, so nothing of it may be used afterwards.
void BoardHelpLostData::okClick() { engine::SceneObject::destroyImmediate(&object()); }
