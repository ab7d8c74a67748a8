#include "lobby/notice/BoardUpdateNewVersion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/boards/SlideInPanel.h"
#include "lobby/platform/NSSDKManager.h"

ENGINE_REGISTER_COMPONENT(BoardUpdateNewVersion);

namespace {
engine::TemplateRegistration updateTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardUpdateNewVersion", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardUpdateNewVersion", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      // The panel slides down to local y 220 of a frame set that far below the middle.
      engine::SceneObject* frame = NSUIBuild::rect("Frame", &root->transform(), {560, 300}, {0, -220});
      engine::SceneObject* panel = NSUIBuild::rect("board", &frame->transform(), {560, 300}, {0, 640});
      NSUIBuild::image(panel, "Images/UI/panel");
      auto* board = root->addComponent<BoardUpdateNewVersion>();
      board->board_ = panel;
      board->roundTxt_ = NSUIBuild::text(NSUIBuild::rect("roundTxt", &panel->transform(), {480, 150}, {0, 40}),
                                         "发现新版本，当前版本已无法进入游戏，请下载安装最新版本。", 24,
                                         engine::Color::bytes(70, 52, 30));
      board->okButton_ =
          NSUIBuild::button("okButton", &panel->transform(), {200, 64}, {0, -95}, "Images/UI/buttonGreen", "前往下载");
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardUpdateNewVersion::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardUpdateNewVersion> self(this);
  if (auto* b = okButton_.get())
    b->onClick.addListener([self] {
      if (self) self->okClick();
    });
}

void BoardUpdateNewVersion::start() {
  if (auto* panel = board_.get()) SlideInPanel::slideIn(&panel->transform());
}

void BoardUpdateNewVersion::okClick() { NSSDKManager::current()->downloadNewVersion(); }
