/*
 * Connects each HUD button's click to its component's closeClick, which acts on the current game
 * manager and does nothing when there is none.
 */
#include "board/hud/HudButtons.h"

#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(BtnHint);
ENGINE_REGISTER_COMPONENT(BtnReturn);
ENGINE_REGISTER_COMPONENT(BtnUseItem);

void HudButton::start() {
  // The listener holds a handle instead of a raw this, so a click that outlives the component
  // finds null and is ignored.
  engine::Handle<HudButton> self(this);
  if (engine::Button* b = button())
    b->onClick.addListener([self] {
      if (HudButton* me = self.get()) me->closeClick();
    });
}

void BtnHint::closeClick() {
  if (CoreGameManager* gm = CoreGameManager::existing()) gm->hint();
}

void BtnReturn::closeClick() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm) return;
  gm->playSoundEffect("Audio/tap_button");
  gm->pauseGame();
  BoardServices::showBoard("BoardRoundPause");
}

void BtnUseItem::closeClick() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm) return;
  gm->playSoundEffect("Audio/tap_button");
  gm->useItem = true;
}
