/*
 * Creates the shared parts of a board under a given parent and returns plain pointers to them. A
 * caller starts with frame, then puts the close button, labels and fields on the panel it returns.
 * No handler is attached here, so the board has to bind the returned buttons itself.
 */
#include "lobby/boards/LobbyBoardBuild.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"

namespace LobbyBoardBuild {

// An empty title creates no title object. On a panel of 600 by 400 the title's centre lies 200 -
// 52 = 148 above the middle, in a box 480 wide.
Frame frame(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& title) {
  Frame f;
  f.root = NSUIBuild::fill(name, parent);
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", &f.root->transform());
  NSUIBuild::image(black, "Images/UI/mask");
  f.black = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &f.root->transform(), size);
  NSUIBuild::image(panel, "Images/UI/panel");
  f.panel = &panel->transform();
  // The title keeps clear of the panel's frame.
  if (!title.empty()) label("Title", f.panel, title, 34, {0.f, size.y / 2.f - 52.f}, {size.x - 120.f, 56.f});
  return f;
}

// On the panel's corner, across its frame.
engine::Button* closeButton(engine::Transform* panel, engine::Vector2 panelSize) {
  // The centre lies 22 inside both edges and half the button is 28, so it reaches 6 beyond the
  // panel.
  return NSUIBuild::button("closeButton_", panel, {56.f, 56.f}, {panelSize.x / 2.f - 22.f, panelSize.y / 2.f - 22.f},
                           "Images/UI/close", "");
}

engine::Text* label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 position, engine::Vector2 box, engine::TextAnchor alignment) {
  return NSUIBuild::text(NSUIBuild::rect(name, parent, box, position), text, fontSize, Ink, alignment);
}

engine::InputField* inputField(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position, const std::string& placeholder, bool password) {
  engine::SceneObject* box = NSUIBuild::rect(name, parent, size, position);
  NSUIBuild::image(box, "Images/UI/inputField");
  auto* field = box->addComponent<engine::InputField>();
  // Leaves 12 free on each side, so a field 300 wide has 276 for its text; hint and typed text
  // share this box and line up.
  const engine::Vector2 inner{size.x - 24.f, size.y};
  engine::Text* hint =
      label("Placeholder", &box->transform(), placeholder, 24, {}, inner, engine::TextAnchor::MiddleLeft);
  // The same ink at 45 percent opacity sets the hint apart from typed text.
  hint->setColor(engine::Color(Ink.r, Ink.g, Ink.b, 0.45f));
  engine::Text* text = label("Text", &box->transform(), "", 24, {}, inner, engine::TextAnchor::MiddleLeft);
  field->setTextComponent(text);
  field->setPlaceholder(hint);
  if (password) field->setContentType(engine::InputField::ContentType::Password);
  return field;
}

}  // namespace LobbyBoardBuild
