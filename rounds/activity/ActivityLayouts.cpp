/*
 * Assembles the widgets of the activity boards from code: the shell with its backdrop and titled
 * panel, text lines, and the plays and coin counters. A board makes its shell first and hangs the
 * other pieces on the panel it returns. The counters are put together while inactive and switched
 * on last, so their controllers find every widget set. Pictures and texts lying on a button give
 * up their raycasts, which leaves the tap to the button.
 */
#include "rounds/activity/ActivityLayouts.h"

#include "app/counters/ActivityTimesGameCurrencyController.h"
#include "app/counters/CurrencyControllers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"

namespace ActivityLayouts {

// Where a sliding panel waits before it slides in: above the screen.
constexpr float RestingY = 700.f;

Shell shell(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& title,
            engine::Vector2 at, engine::SceneObject** slideRoot) {
  Shell s;
  s.root = NSUIBuild::fill(name, parent);
  engine::Transform* r = &s.root->transform();
  engine::SceneObject* black = NSUIBuild::fill("BlackButton", r);
  NSUIBuild::image(black, "Images/UI/mask");
  s.black = black->addComponent<engine::Button>();
  engine::Transform* holder = r;
  // With a slide root the panel becomes its child, so moving the root carries the panel and
  // everything on it. The root is handed back through the pointer for the caller to slide. An `at`
  // of y 0 turns into -215, which a root at 220 brings to 5, close to the middle.
  if (slideRoot) {
    *slideRoot = NSUIBuild::rect("Board", r, {10.f, 10.f}, {0.f, RestingY});
    holder = &(*slideRoot)->transform();
    // The panel hangs below the slide point, so it stands in the middle once slid in (y 220).
    at = {at.x, at.y - 215.f};
  }
  s.panel = NSUIBuild::rect("Panel", holder, size, at);
  NSUIBuild::image(s.panel, "Images/UI/panel");
  // Half the panel's height puts the bar's centre on the panel's top edge: a panel 600 high has it
  // at 300, with 32 of its 64 above the edge.
  engine::SceneObject* bar = NSUIBuild::rect("TitleBar", &s.panel->transform(), {320.f, 64.f}, {0.f, size.y / 2.f});
  NSUIBuild::image(bar, "Images/UI/panelTitle");
  s.title = NSUIBuild::text(NSUIBuild::rect("RoundTxt", &bar->transform(), {300.f, 56.f}), title, 30);
  s.title->setRaycastTarget(false);
  return s;
}

engine::Text* line(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 at,
                   engine::Vector2 box, engine::Color color) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), text, size, color);
  t->setRaycastTarget(false);
  return t;
}

engine::Button* closeButton(engine::Transform* panel, engine::Vector2 at) {
  return NSUIBuild::button("CloseButton", panel, {56.f, 56.f}, at, "Images/UI/close", "");
}

engine::SceneObject* playsCounter(Plays kind, engine::Transform* parent, engine::Vector2 at, int images) {
  // Each image takes 40, and 150 is left for the caption and the count. Five images give 350: the
  // caption is centred at -139, the images run from -85 to 75 and the count sits at 141. Changing
  // one of these offsets means checking the others.
  const float width = 40.f * static_cast<float>(images) + 150.f;
  const char* name = kind == Plays::Arcade ? "ArcadePlays" : kind == Plays::Memory ? "MemoryPlays" : "ChallengePlays";
  engine::SceneObject* o = NSUIBuild::rect(name, parent, {width, 52.f}, at);
  // Must come before the controller is added below; otherwise it could be enabled while its
  // handles are still empty.
  o->setActive(false);
  NSUIBuild::image(o, "Images/UI/panelDark");
  auto* button = o->addComponent<engine::Button>();
  engine::Transform* t = &o->transform();
  line("Caption", t, "次数", 22, {-width / 2.f + 36.f, 0.f}, {64.f, 40.f}, engine::Color::white());
  std::vector<engine::Handle<engine::Image>> hps;
  for (int i = 0; i < images; ++i) {
    engine::Image* hp = NSUIBuild::image(
        NSUIBuild::rect("Play" + std::to_string(i), t, {34.f, 34.f}, {-width / 2.f + 90.f + 40.f * i, 0.f}),
        "Images/UI/energy");
    hp->setRaycastTarget(false);
    hps.emplace_back(hp);
  }
  // Stays null for the challenge counter. The arcade and memory branches below dereference it, so
  // a new kind that adds a text component needs a count here too.
  engine::Text* count = kind == Plays::Challenge ? nullptr
                                                 : line("Count", t, "0", 24, {width / 2.f - 34.f, 0.f}, {60.f, 40.f},
                                                        engine::Color::white());
  ActivityArcadeTimesGameCurrencyController* c = nullptr;
  if (kind == Plays::Arcade) {
    c = o->addComponent<ActivityArcadeTimesGameCurrencyController>();
    count->object().addComponent<ActivityArcadeTimesText>();
  } else if (kind == Plays::Memory) {
    c = o->addComponent<ActivityMemoryTimesGameCurrencyController>();
    count->object().addComponent<ActivityMemoryTimesText>();
  } else {
    c = o->addComponent<ActivityChallengeTimesGameCurrencyController>();
  }
  c->text_ = count;
  // Read before `hps` is moved from two lines down. With `images` 0 there is no first image and
  // the icon stays null.
  c->icon_ = hps.empty() ? nullptr : hps.front().get();
  c->btn_ = button;
  c->hps_ = std::move(hps);
  o->setActive(true);
  return o;
}

engine::SceneObject* moneyCounter(engine::Transform* parent, engine::Vector2 at) {
  engine::SceneObject* o = NSUIBuild::rect("MoneyCounter", parent, {170.f, 48.f}, at);
  // Inactive until the controller has its text, icon and button, as in `playsCounter`.
  o->setActive(false);
  NSUIBuild::image(o, "Images/UI/panelDark");
  auto* button = o->addComponent<engine::Button>();
  engine::Image* icon =
      NSUIBuild::image(NSUIBuild::rect("Icon", &o->transform(), {44.f, 44.f}, {-60.f, 0.f}), "Images/UI/coin");
  icon->setRaycastTarget(false);
  engine::Text* text = line("Text", &o->transform(), "", 24, {22.f, 0.f}, {110.f, 40.f}, engine::Color::white());
  auto* c = o->addComponent<MoneyGameCurrencyController>();
  c->text_ = text;
  c->icon_ = icon;
  c->btn_ = button;
  o->setActive(true);
  return o;
}

}  // namespace ActivityLayouts
