/*
 * Registers the template of the prompt for an outdated app, a slide-in board over a full-size mask
 * image, and sends its OK button to the native download page.
 */
#include "lobby/notice/BoardUpdateNewVersion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/platform/NSSDKManager.h"

ENGINE_REGISTER_COMPONENT(BoardUpdateNewVersion);

namespace {
engine::TemplateRegistration updateTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardUpdateNewVersion", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardUpdateNewVersion", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      auto* board = root->addComponent<BoardUpdateNewVersion>();
      board->buildLayout("发现新版本，当前版本已无法进入游戏，请下载安装最新版本。", "前往下载", 200);
      board->bindButtons();
      return root;
    });
}  // namespace

// Only the page is requested here; nothing in this override closes the board or changes its state.
void BoardUpdateNewVersion::okClick() { NSSDKManager::current()->downloadNewVersion(); }
