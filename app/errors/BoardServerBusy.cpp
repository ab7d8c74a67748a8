/*
 * Builds three boards shown over the scene while server work is under way and starts the turning
 * picture on two of them. Each template is registered during static initialisation, and its lambda
 * runs when a board is wanted: it makes the widgets, adds the component and hands it the widgets
 * it needs. The component's start() then passes its image to the shared spin(), so the image has
 * to be set before start() runs.
 */
#include "app/errors/BoardServerBusy.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSRepeat.h"
#include "framework/actions/NSRotateBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardServerBusy);
ENGINE_REGISTER_COMPONENT(BoardSaveDataToServer);
ENGINE_REGISTER_COMPONENT(BoardServerConnect);

namespace {
// A lightly dimmed screen that takes every tap while the request is out, with a spinner.
engine::SceneObject* spinnerBoard(const std::string& name, engine::Transform* parent, engine::Image*& spinner) {
  // Hands back two results: the root as return value and the spinner image through the reference,
  // so the caller can give it to its own component. The dimming image sits on the root and the
  // spinner on a child, which lets the spinner turn without turning the backdrop.
  engine::SceneObject* root = NSUIBuild::fill(name, parent);
  NSUIBuild::image(root, "Images/UI/white", engine::Color{0.f, 0.f, 0.f, 0.3f});
  engine::SceneObject* image = NSUIBuild::rect("Spinner", &root->transform(), {96.f, 96.f});
  spinner = NSUIBuild::image(image, "Images/UI/panelDark");
  return root;
}

engine::TemplateRegistration busyTemplate(std::string(NSUICanvas::BoardFolder) + "BoardServerBusy",
                                          [](engine::Transform* parent) {
                                            engine::Image* spinner = nullptr;
                                            engine::SceneObject* root =
                                                spinnerBoard("BoardServerBusy", parent, spinner);
                                            // Without this assignment start() would pass null to
                                            // spin() and the picture would stand still.
                                            root->addComponent<BoardServerBusy>()->animationImage_ = spinner;
                                            return root;
                                          });

engine::TemplateRegistration saveTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSaveDataToServer", [](engine::Transform* parent) {
      engine::Image* spinner = nullptr;
      engine::SceneObject* root = spinnerBoard("BoardSaveDataToServer", parent, spinner);
      engine::SceneObject* memo = NSUIBuild::rect("Memo", &root->transform(), {480.f, 60.f}, {0.f, -90.f});
      auto* board = root->addComponent<BoardSaveDataToServer>();
      board->animationImage_ = spinner;
      // Starts empty; loadData() fills it in once the board exists.
      board->memoText_ = NSUIBuild::text(memo, "", 26);
      return root;
    });

engine::TemplateRegistration connectTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardServerConnect", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardServerConnect", parent);
      NSUIBuild::image(root, "Images/UI/white", engine::Color{0.f, 0.f, 0.f, 0.3f});
      NSUIBuild::text(NSUIBuild::fill("Text", &root->transform()), "正在连接服务器...", 26);
      // Added although it has no behaviour, so that the board can be found by its component type
      // like the others.
      root->addComponent<BoardServerConnect>();
      return root;
    });
}  // namespace

// Shared by both spinner boards, hence static. A null image is accepted and leaves the board
// without movement.
void BoardServerBusy::spin(engine::Image* image) {
  if (!image) return;
  // One full turn in one second, repeated without end: after 3 seconds the image has turned by
  // -1080 degrees. A whole turn ends at the angle it began with, so no jump shows between repeats.
  std::vector<std::shared_ptr<NSFiniteTimeAction>> turn{std::make_shared<NSRotateBy>(-360.f, 1.f)};
  TransformExtend::runAction(&image->transform(),
                             std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(turn)));
}

void BoardSaveDataToServer::loadData(const std::string& memo) {
  // The text is not remembered: a call made before the template has set memoText_ is dropped.
  if (memoText_) memoText_->setText(memo);
}
