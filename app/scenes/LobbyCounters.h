#pragma once
// The lobbies' heads-up row: the coin, diamond, energy and star counters, and
// the mode button (its behaviour, BtnModel, is the lobby layer's and is added
// by type name when that layer is part of the build).
namespace engine {
class Transform;
class Button;
}  // namespace engine

class LobbyCounters {
 public:
  // The four counters along the top of `canvas`.
  static void addCounters(engine::Transform* canvas);
  // The mode button at `x`, `y` of `parent`.
  static engine::Button* addModeButton(engine::Transform* parent, float x, float y);
};
