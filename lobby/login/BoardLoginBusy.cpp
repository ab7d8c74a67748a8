/*
 * Covers the screen while a login runs and shows a turning spinner on it. start puts an endless
 * rotation on the spinner image, and update polls the application's login flag and removes the
 * board once it is false, however the login ended.
 */
#include "lobby/login/BoardLoginBusy.h"

#include <memory>
#include <vector>

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSRepeat.h"
#include "framework/actions/NSRotateBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardLoginBusy);

namespace {
// A dimmed screen that takes every tap while the login runs, with the spinner in the middle.
engine::TemplateRegistration busyTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardLoginBusy", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardLoginBusy", parent);
      NSUIBuild::image(root, "Images/UI/white", engine::Color{0, 0, 0, 0.35f});
      engine::SceneObject* spinner = NSUIBuild::rect("animationImage", &root->transform(), {110, 110});
      auto* board = root->addComponent<BoardLoginBusy>();
      board->animationImage_ = NSUIBuild::image(spinner, "Images/Login/spinner");
      return root;
    });
}  // namespace

void BoardLoginBusy::start() {
  engine::Image* image = animationImage_.get();
  if (!image) return;
  // One full turn per round brings the image back to its starting angle, so the repeat shows no
  // jump.
  std::vector<std::shared_ptr<NSFiniteTimeAction>> turn{std::make_shared<NSRotateBy>(-360.f, 1.f)};
  TransformExtend::runAction(&image->transform(),
                             std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(turn)));
}

void BoardLoginBusy::update() {
  // isLogining must be true before this board gets its first update, or it vanishes at once. The
  // destroy stays the last step, as the component goes with its object.
  if (!GameManager::current()->isLogining) engine::SceneObject::destroyImmediate(&object());
}
