#pragma once
// Helpers for board templates: rectangles, images, texts and buttons placed
// the way the builders of the board templates need them.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class NSUIBuild {
 public:
  // A rectangle of `size` centred at `position` of its parent's centre.
  static engine::SceneObject* rect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                   engine::Vector2 position = {});
  // A rectangle that fills its parent.
  static engine::SceneObject* fill(const std::string& name, engine::Transform* parent);
  // An image of the built-in sprite at `spritePath` (a plain colour when empty).
  static engine::Image* image(engine::SceneObject* o, const std::string& spritePath,
                              engine::Color color = engine::Color::white());
  static engine::Text* text(engine::SceneObject* o, const std::string& text, int fontSize,
                            engine::Color color = engine::Color::white(),
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A button with an image and a centred caption child "Text".
  static engine::Button* button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 position, const std::string& spritePath, const std::string& caption,
                                int fontSize = 26);
};
