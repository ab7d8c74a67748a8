#pragma once
// The lobbies' heads-up row: the coin, diamond, energy and star counters, the
// mode and settings buttons and the mail, achievements, bag and platform
// achievements buttons (their behaviours are the lobby layer's and are added by
// type name when that layer is part of the build).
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
  // The settings button at `x`, `y` of `parent` (its behaviour, BtnSettings, added by type name).
  static engine::Button* addSettingsButton(engine::Transform* parent, float x, float y);
  // The mail, achievements, bag and platform achievements buttons from `x`, `y` of `parent`, each
  // the next one `step` further (a row by default). Their behaviours (BtnMail, BtnAchieve, BtnBag,
  // BtnAchievementsButton) are the lobby layer's, added by type name; a button whose behaviour is
  // not part of the build is left out.
  static void addLobbyButtons(engine::Transform* parent, float x, float y, float stepX = 110.f, float stepY = 0.f);
};
