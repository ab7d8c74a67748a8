#pragma once
// Layout pieces of the rank list boards of both games: the board over the
// whole screen with its backdrop, panel, title bar and close button; the
// column heads and the row's rank number, border with badge and name, at the
// same places in every list.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace RankLayoutParts {

inline const engine::Color Ink = engine::Color::bytes(70, 52, 30);
constexpr float RowWidth = 560.f;
constexpr float RowHeight = 76.f;
// Column positions: rank number, border with badge, name; the value columns follow.
constexpr float IndexX = -245.f;
constexpr float BorderX = -175.f;
constexpr float NameX = -50.f;

// A text that takes no taps, and a picture that takes none and keeps its aspect.
engine::Text* label(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 box,
                    engine::Vector2 at, engine::Color color = Ink);
engine::Image* picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at);

// The widgets' object names, which differ between the two games' layouts.
struct Names {
  const char* black;
  const char* close;
  const char* index;
  const char* border;
  const char* badge;
  const char* name;
};

struct Frame {
  engine::SceneObject* root = nullptr;
  engine::Transform* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Button *black = nullptr, *close = nullptr;
};
// The board `name` over the screen: the dark backdrop, the panel of `size` with its title bar
// showing `title`, and the close button.
Frame frame(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& title,
            const Names& names);
// The heads of the rank and name columns at `y`.
void heads(engine::Transform* panel, float y);

struct Row {
  engine::SceneObject* root = nullptr;
  engine::Text* index = nullptr;
  engine::Image* border = nullptr;
  engine::Image* badge = nullptr;
  engine::Text* name = nullptr;
};
// The row `name`: its light plate, the rank number, the border with the badge and the name.
Row row(const std::string& name, engine::Transform* parent, const Names& names);

}  // namespace RankLayoutParts
