// A development help board that shows all eight demonstration pictures side by
// side (the round screens' help boards carry them one or two at a time).
#include <string>

#include "board/Cap.h"
#include "board/help/HelpCaps.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

// Registers a builder that assembles the demonstration board in one pass: a masked root, a centred
// panel, a grid of titled cells and a close button. Each cell gets its pictures first or together
// with its help component, and the builder hands the component the images and sprite sheets it
// needs. After that the builder has no part in the motion, because the components animate
// themselves through start and fixedUpdate. The class itself is empty and marks the root.
class BoardHelpCapsDemo : public engine::Component {};
ENGINE_REGISTER_COMPONENT(BoardHelpCapsDemo);

namespace {
// Four cells to a row, counted from the top left: index 6 is column 2 of row 1, so x = -195 + 260
// = 65 and y = 100 - 170 = -70. The columns run from -195 to 195 and so stay centred on the panel.
engine::SceneObject* cell(engine::SceneObject* panel, int i, const char* title) {
  const float x = -195.f + 130.f * static_cast<float>(i % 4);
  const float y = 100.f - 170.f * static_cast<float>(i / 4);
  engine::SceneObject* c =
      NSUIBuild::rect(std::string("demo") + std::to_string(i), &panel->transform(), {110.f, 140.f}, {x, y});
  NSUIBuild::text(NSUIBuild::rect("Title", &c->transform(), {120.f, 30.f}, {0.f, -60.f}),
                  NSLocalize::localizeForHelp(title), 20, engine::Color::bytes(70, 52, 30));
  return c;
}
// A picture of the demonstration, 80 units square.
engine::Image* picture(engine::SceneObject* parent, const char* name, const std::string& sprite, float size = 80.f) {
  return Cap::addPartImage(parent, name, {size, size}, sprite, true);
}

// A namespace-scope object, so the template is registered during static initialisation; the lambda
// runs only when the board is built and must return the new root.
engine::TemplateRegistration demoTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardHelpCapsDemo", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardHelpCapsDemo", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      root->addComponent<BoardHelpCapsDemo>();
      engine::SceneObject* panel = NSUIBuild::rect("board_", &root->transform(), {560.f, 480.f});
      NSUIBuild::image(panel, "Images/UI/panel");

      engine::SceneObject* c = cell(panel, 0, "外星人");
      auto* alien = c->addComponent<HelpCapAlien>();
      // HelpCapAlien::start reads the lightning image to attach its repeating action, so both
      // handles have to be set before start runs.
      alien->alienNormalImg_ = picture(c, "alienNormalImg", "");
      alien->lighteningNormalImg30_ = picture(c, "lighteningNormalImg30", "");
      alien->sprites = Cap::sheetFor("Alien", 4);
      alien->sprites_30 = Cap::sheetFor("Lightning", 7);

      c = cell(panel, 1, "原子");
      auto* atomic = c->addComponent<HelpCapAtomic>();
      atomic->atomicImg_ = picture(c, "atomicImg", "");
      atomic->sprites = Cap::sheetFor("Atomic", 6);

      c = cell(panel, 2, "炸弹");
      // The bomb's body keeps the first sprite of its sheet; only the spark above it is animated.
      picture(c, "bombImg", "")->setSprite(Cap::sheetFor("Bombs", 20).front());
      auto* bomb = c->addComponent<HelpCapBomb>();
      bomb->sparkImg_ = picture(c, "sparkImg", "", 30.f);
      bomb->sparkImg_->transform().setLocalPosition({20.f, 24.f, 0.f});
      bomb->sprites = Cap::sheetFor("Spark", 6);

      c = cell(panel, 3, "枪");
      // HelpCapGun turns its own transform, so it sits on a wrapper around the picture. On the
      // cell itself it would turn the title as well.
      engine::SceneObject* gun = NSUIBuild::rect("gun", &c->transform(), {80.f, 80.f});
      picture(gun, "gunImg", "Images/Special/gun");
      gun->addComponent<HelpCapGun>();

      c = cell(panel, 4, "火箭");
      engine::SceneObject* rocket = NSUIBuild::rect("rocket", &c->transform(), {80.f, 80.f});
      picture(rocket, "rocketImg", "Images/Special/rocket");
      rocket->addComponent<HelpCapRocket>();

      c = cell(panel, 5, "油漆");
      // Unlike the gun, the paint component turns only the image in its handle, so it can live on
      // the cell.
      auto* paint = c->addComponent<HelpCapPaint>();
      paint->paintImg_ = picture(c, "paintImg", "Images/Special/paint", 70.f);

      c = cell(panel, 6, "字母");
      picture(c, "cap", "Images/Cap/Cap100");
      engine::SceneObject* glow = NSUIBuild::rect("highlight", &c->transform(), {84.f, 84.f});
      NSUIBuild::image(glow, "Images/Cap/highlight");
      glow->addComponent<HelpCapHighlight>();

      c = cell(panel, 7, "星星");
      picture(c, "cap", "Images/Cap/Cap102");
      // The star's fade, scaling and turn act on its own object, which leaves the cap beneath it
      // still.
      engine::SceneObject* star = NSUIBuild::rect("star", &c->transform(), {30.f, 30.f}, {22.f, 22.f});
      NSUIBuild::image(star, "Images/Cap/star");
      star->addComponent<HelpCapStar>();

      engine::Button* close = NSUIBuild::button("closeButton_", &panel->transform(), {200.f, 56.f}, {0.f, -182.f},
                                                "Images/UI/buttonGreen", "关闭");
      // The listener keeps a handle instead of the raw pointer, so a click after the root is gone
      // does nothing.
      engine::Handle<engine::SceneObject> self(root);
      close->onClick.addListener([self] {
        if (engine::SceneObject* o = self.get()) NSUIExtend::CCClose(&o->transform());
      });
      return root;
    });
}  // namespace
