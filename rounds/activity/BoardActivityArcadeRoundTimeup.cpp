/*
 * Builds the time-up banner and supplies the step that follows it, which opens the arcade score
 * board. The sound and the delay belong to the banner base class; this class only fills in its
 * hooks.
 */
#include "rounds/activity/BoardActivityArcadeRoundTimeup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRoundTimeup);

namespace {

const engine::TemplateRegistration timeupTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityArcadeRoundTimeup", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardActivityArcadeRoundTimeup", parent);
      engine::SceneObject* banner = NSUIBuild::rect("roundBG_", &root->transform(), {600.f, 180.f});
      NSUIBuild::image(banner, "Images/UI/panelTitle");
      // The caption takes no taps itself, so it does not catch those meant for what lies beneath
      // it.
      NSUIBuild::text(NSUIBuild::fill("Text", &banner->transform()), "时间到!", 44)->setRaycastTarget(false);
      root->addComponent<BoardActivityArcadeRoundTimeup>();
      return root;
    });

}  // namespace

std::function<void()> BoardActivityArcadeRoundTimeup::followUp() const {
  // The callback captures nothing, so it can run even after the banner has been destroyed. Without
  // a canvas it does nothing.
  return [] {
    if (NSUICanvas* ui = RoundScreens::canvas()) ui->showScale<BoardActivityArcadeRoundScore>();
  };
}
