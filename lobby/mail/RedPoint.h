#pragma once
// The red dot of the lobby's red-dot buttons (mail, achievements): a small
// image at the button's upper right corner, touched only when it must change.
namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace LobbyRedPoint {

// The dot under `button`, made when the button has none yet.
engine::Image* attach(engine::SceneObject* button);
// Shows or hides the dot; nothing when it is already so or absent.
void show(engine::Image* dot, bool shown);

}  // namespace LobbyRedPoint
