/*
 * Hands a tap on the hint button to the round's controller, looked up at the tap, so with none for
 * this scene the tap does nothing.
 */
#include "single/hud/BtnSingleHint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "single/hud/SingleHudPiece.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BtnSingleHint);

void BtnSingleHint::start() {
  if (!hint) hint = object().getComponent<engine::Button>();
  // The listener outlives this call, so it holds a handle and checks it at each tap instead of
  // keeping `this`.
  engine::Handle<BtnSingleHint> self(this);
  if (engine::Button* b = hint.get())
    b->onClick.addListener([self] {
      if (BtnSingleHint* me = self.get()) me->closeClick();
    });
}

void BtnSingleHint::closeClick() {
  if (SingleGameManager* gm = singlehud::controllerOf(*this)) gm->hint();
}
