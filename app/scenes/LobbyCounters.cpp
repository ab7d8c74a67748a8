/*
 * Builds the lobby's currency counters and menu buttons as widgets under a parent that the caller
 * supplies. One template assembles every counter and links its controller to its own text, icon
 * and button before the object is activated. The buttons get their behaviour through the type
 * registry by name, so this code does not depend on the behaviours' headers. The methods share no
 * state, so they can be called in whatever order a scene needs.
 */
#include "app/scenes/LobbyCounters.h"

#include "app/counters/CurrencyControllers.h"
#include "app/counters/EnergyGameCurrencyController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"

namespace {

// A counter: a dark box that takes the tap, its icon on the left and the number beside it. Built
// inactive so that the counter's first enabling sees its widgets.
template <class C>
C* counter(const char* name, engine::Transform* parent, float x, float y, const char* icon) {
  engine::SceneObject* o = NSUIBuild::rect(name, parent, {170.f, 48.f}, {x, y});
  o->setActive(false);
  NSUIBuild::image(o, "Images/UI/panelDark");
  auto* button = o->addComponent<engine::Button>();
  engine::Image* iconImg = NSUIBuild::image(NSUIBuild::rect("Icon", &o->transform(), {44.f, 44.f}, {-60.f, 0.f}), icon);
  // The icon lies over the box, so it is taken out of hit testing; the same goes for the number
  // below. Otherwise a tap on either could miss the button on the box.
  iconImg->setRaycastTarget(false);
  engine::Text* text = NSUIBuild::text(NSUIBuild::rect("Text", &o->transform(), {110.f, 40.f}, {22.f, 0.f}), "", 24);
  text->setRaycastTarget(false);
  auto* c = o->addComponent<C>();
  c->text_ = text;
  c->icon_ = iconImg;
  c->btn_ = button;
  o->setActive(true);
  return c;
}

}  // namespace

void LobbyCounters::addCounters(engine::Transform* canvas) {
  engine::SceneObject* bar = NSUIBuild::rect("Counters", canvas, {800.f, 56.f}, {-60.f, 282.f});
  engine::Transform* b = &bar->transform();
  // The x positions step by 185 (-300, -115, 70, 255). With boxes 170 wide this leaves 15 between
  // neighbours, so a wider box needs a wider step.
  counter<MoneyGameCurrencyController>("MoneyCounter", b, -300.f, 0.f, "Images/UI/coin");
  counter<DiamondGameCurrencyController>("DiamondCounter", b, -115.f, 0.f, "Images/UI/diamond");
  counter<EnergyGameCurrencyController>("EnergyCounter", b, 70.f, 0.f, "Images/UI/energy");
  counter<StarGameCurrencyController>("StarCounter", b, 255.f, 0.f, "Images/UI/star");
}

engine::Button* LobbyCounters::addModeButton(engine::Transform* parent, float x, float y) {
  engine::Button* button =
      NSUIBuild::button("ModeButton", parent, {120.f, 56.f}, {x, y}, "Images/UI/button", "模式", 22);
  // The button is built and returned even when no such type is registered; unlike the row in
  // addLobbyButtons, it is not left out.
  if (engine::TypeRegistry::shared().has("BtnModel")) button->object().addComponent("BtnModel");
  return button;
}

engine::Button* LobbyCounters::addSettingsButton(engine::Transform* parent, float x, float y) {
  engine::Button* button =
      NSUIBuild::button("SettingsButton", parent, {120.f, 56.f}, {x, y}, "Images/UI/button", "设置", 22);
  if (engine::TypeRegistry::shared().has("BtnSettings")) button->object().addComponent("BtnSettings");
  return button;
}

void LobbyCounters::addLobbyButtons(engine::Transform* parent, float x, float y, float stepX, float stepY) {
  struct Entry {
    const char* name;
    const char* caption;
    const char* behaviour;
  };
  const Entry buttons[] = {
      {"MailButton", "邮件", "BtnMail"},
      {"AchieveButton", "成就", "BtnAchieve"},
      {"BagButton", "背包", "BtnBag"},
      // The platform game service's own achievement view.
      {"PlatformAchievementsButton", "平台成就", "BtnAchievementsButton"},
  };
  for (const auto& b : buttons) {
    // Skipping before x and y advance closes the gap: from x = 0 with a step of 110 and no
    // BtnAchieve, mail sits at 0, bag at 110 and the platform button at 220.
    if (!engine::TypeRegistry::shared().has(b.behaviour)) continue;
    engine::Button* button =
        NSUIBuild::button(b.name, parent, {100.f, 56.f}, {x, y}, "Images/UI/buttonYellow", b.caption, 22);
    button->object().addComponent(b.behaviour);
    x += stepX;
    y += stepY;
  }
}
