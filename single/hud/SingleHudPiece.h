#pragma once
// What every HUD piece of the single-game scene reads: the controller of the
// piece's own scene (while the scene loads again, the new scene's controller is
// the kept one, and the old scene's pieces read nothing from it).
namespace engine {
class Component;
}
class SingleGameManager;

namespace singlehud {
// The controller of `piece`'s scene with its round record, or null.
SingleGameManager* controllerOf(const engine::Component& piece);
}  // namespace singlehud
