#pragma once
// Pieces of the lobby's form and list boards: the dark backdrop with its
// panel and title, the close button in the panel's corner, labels and input
// fields, and the binding of a board's buttons to its handlers.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class InputField;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace LobbyBoardBuild {

inline const engine::Color Ink = engine::Color::bytes(70, 52, 30);

struct Frame {
  engine::SceneObject* root = nullptr;
  engine::Button* black = nullptr;  // the backdrop, which takes every tap around the panel
  engine::Transform* panel = nullptr;
};
// A board filling `parent`: the backdrop and a panel of `size` with `title` along its top.
Frame frame(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& title);
// The close button in the panel's top-right corner.
engine::Button* closeButton(engine::Transform* panel, engine::Vector2 panelSize);
engine::Text* label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 position, engine::Vector2 box,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// An input field with its text and its placeholder; a password field shows asterisks.
engine::InputField* inputField(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position, const std::string& placeholder, bool password = false);

template <class B>
void bind(engine::Button* button, B* board, void (B::*handler)()) {
  if (!button) return;
  engine::Handle<B> self(board);
  button->onClick.addListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}
template <class B>
void bind(engine::Handle<engine::Button>& button, B* board, void (B::*handler)()) {
  bind(button.get(), board, handler);
}

}  // namespace LobbyBoardBuild
