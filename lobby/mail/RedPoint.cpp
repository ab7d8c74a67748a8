/*
 * Finds or builds the red dot under a button and switches its visibility.
 */
#include "lobby/mail/RedPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSUIBuild.h"

namespace LobbyRedPoint {

engine::Image* attach(engine::SceneObject* button) {
  if (engine::Transform* found = button->transform().find("redPoint_")) {
    // A child of that name without an image does not count; a new dot is then built.
    if (auto* img = found->object().getComponent<engine::Image>()) return img;
  }
  engine::SceneObject* dot = NSUIBuild::rect("redPoint_", &button->transform(), {22.f, 22.f}, {48.f, 22.f});
  engine::Image* img = NSUIBuild::image(dot, "Images/empty64", engine::Color::bytes(230, 40, 40));
  // Keeps the dot from catching taps meant for the button.
  img->setRaycastTarget(false);
  return img;
}

void show(engine::Image* dot, bool shown) {
  if (!dot) return;
  engine::SceneObject& o = dot->object();
  if (o.activeSelf() != shown) o.setActive(shown);
}

}  // namespace LobbyRedPoint
