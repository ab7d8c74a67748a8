/*
 * Registers the seaside backdrop as a template and, on a tablet, hides the mountain when the board
 * starts. The template hands the mountain object to the component, which is how start finds it
 * again.
 */
#include "lobby/notice/BoardUpgradeApp.h"

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardUpgradeApp);

namespace {
// The seaside behind the update scene's progress panel.
engine::TemplateRegistration upgradeTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardUpgradeApp", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardUpgradeApp", parent);
      // None of the three pictures takes touches, so the backdrop does not block controls behind
      // it.
      NSUIBuild::image(root, "Images/Login/sky")->setRaycastTarget(false);
      engine::SceneObject* mountain = NSUIBuild::rect("mountain", &root->transform(), {560, 230}, {250, -95});
      NSUIBuild::image(mountain, "Images/Login/mountain")->setRaycastTarget(false);
      // Sea and mountain are both 230 high and sit 140 apart vertically, so they overlap by 90
      // units.
      engine::SceneObject* sea = NSUIBuild::rect("sea", &root->transform(), {1600, 230}, {0, -235});
      NSUIBuild::image(sea, "Images/Login/sea")->setRaycastTarget(false);
      auto* board = root->addComponent<BoardUpgradeApp>();
      board->mountain_ = mountain;
      return root;
    });
}  // namespace

void BoardUpgradeApp::start() {
  if (!GameManager::current()->isPad()) return;
  if (auto* m = mountain_.get()) m->setActive(false);
}
