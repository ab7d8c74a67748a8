#pragma once
// Layout pieces the activity boards share: a full-screen board with its dark
// backdrop, a titled panel, a line of text, and an activity's plays counter
// (one play image per daily play, with the count beside them). The shop
// buttons are left out of the layouts: no code gives them an action.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace ActivityLayouts {

inline const engine::Color Ink = engine::Color::bytes(70, 52, 30);

struct Shell {
  engine::SceneObject* root = nullptr;
  engine::Button* black = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text* title = nullptr;
};

// The board `name` over the whole screen: a dark backdrop that takes taps and a panel of `size`
// at `at`, with a title bar showing `title`. `slideRoot`, when set, hangs the panel under an
// empty sliding object placed above the screen (the start boards' `board_`).
Shell shell(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& title,
            engine::Vector2 at = {}, engine::SceneObject** slideRoot = nullptr);
engine::Text* line(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 at,
                   engine::Vector2 box = {500.f, 40.f}, engine::Color color = Ink);
engine::Button* closeButton(engine::Transform* panel, engine::Vector2 at);

enum class Plays { Arcade, Memory, Challenge };
// The plays counter of an activity (built inactive and then enabled, so the counter's first
// enabling sees its widgets); its tap offers the buy-plays board when few plays are left. The
// challenge counter shows its plays by its lit images only.
engine::SceneObject* playsCounter(Plays kind, engine::Transform* parent, engine::Vector2 at, int images);

// A coin counter, the target of coin flights that land on the board.
engine::SceneObject* moneyCounter(engine::Transform* parent, engine::Vector2 at);

}  // namespace ActivityLayouts
