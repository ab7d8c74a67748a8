/*
 * Registers the busy mask and a template that lays a full-screen dimmed image under a small
 * centred wait box; the component has no logic of its own, so no timeout here ever removes the
 * mask.
 */
#include "framework/ui/BoardMaskUseItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardMaskUseItem);

namespace {
// A lightly dimmed screen with a small "wait" box in the middle.
engine::TemplateRegistration maskTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardMaskUseItem", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardMaskUseItem", parent);
      // Black at alpha 0.3 tints the white image, leaving the boards behind it visible.
      NSUIBuild::image(root, "Images/UI/white", engine::Color{0.f, 0.f, 0.f, 0.3f});
      engine::SceneObject* box = NSUIBuild::rect("Box", &root->transform(), {220.f, 70.f});
      NSUIBuild::image(box, "Images/UI/panelDark");
      NSUIBuild::text(NSUIBuild::fill("Text", &box->transform()), "请稍候...", 26);
      root->addComponent<BoardMaskUseItem>();
      return root;
    });
}  // namespace
