/*
 * Builds the parts that rank list boards have in common. frame() makes the root with backdrop,
 * panel, title and close button, heads() labels the rank and name columns, and row() makes a plate
 * with its leading widgets. None of them attaches a listener: they return plain pointers in Frame
 * and Row, and the caller stores and wires these. heads() and row() take their x from the same
 * constants, so changing one moves a head together with its cells.
 */
#include "rounds/rank/RankLayoutParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"

namespace RankLayoutParts {

engine::Text* label(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 box,
                    engine::Vector2 at, engine::Color color) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), text, size, color);
  t->setRaycastTarget(false);
  return t;
}

engine::Image* picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), "");
  img->setRaycastTarget(false);
  img->setPreserveAspect(true);
  return img;
}

// The title bar and close button are children of the panel at fixed offsets that do not follow
// `size`. 285 suits a panel 610 high, whose half height is 305; another height needs other
// offsets.
Frame frame(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& title,
            const Names& names) {
  Frame f;
  f.root = NSUIBuild::fill(name, parent);
  engine::Transform* r = &f.root->transform();
  engine::SceneObject* black = NSUIBuild::fill(names.black, r);
  NSUIBuild::image(black, "Images/UI/mask");
  f.black = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", r, size);
  NSUIBuild::image(panel, "Images/UI/panel");
  f.panel = &panel->transform();
  engine::SceneObject* titleBar = NSUIBuild::rect("TitleBar", f.panel, {340.f, 64.f}, {0.f, 285.f});
  NSUIBuild::image(titleBar, "Images/UI/panelTitle");
  f.title = label("TitleText", &titleBar->transform(), title, 30, {320.f, 56.f}, {}, engine::Color::white());
  f.close = NSUIBuild::button(names.close, f.panel, {56.f, 56.f}, {295.f, 285.f}, "Images/UI/close", "");
  return f;
}

void heads(engine::Transform* panel, float y) {
  label("IndexHead", panel, "排名", 20, {80.f, 30.f}, {IndexX, y});
  label("NameHead", panel, "玩家", 20, {200.f, 30.f}, {NameX, y});
}

Row row(const std::string& name, engine::Transform* parent, const Names& names) {
  Row r;
  // The plate is 70 high against a RowHeight of 76, so rows set 76 apart keep a gap of 6.
  r.root = NSUIBuild::rect(name, parent, {RowWidth, RowHeight - 6.f});
  NSUIBuild::image(r.root, "Images/UI/panelTitle", engine::Color::bytes(255, 255, 255, 120))->setRaycastTarget(false);
  engine::Transform* t = &r.root->transform();
  r.index = label(names.index, t, "", 28, {60.f, 60.f}, {IndexX, 0.f});
  r.border = picture(names.border, t, {64.f, 64.f}, {BorderX, 0.f});
  // Lands at x -153, 22 to the right of the border's place and 20 below it, over its lower corner.
  r.badge = picture(names.badge, t, {30.f, 30.f}, {BorderX + 22.f, -20.f});
  r.name = label(names.name, t, "", 24, {200.f, 60.f}, {NameX, 0.f});
  return r;
}

}  // namespace RankLayoutParts
