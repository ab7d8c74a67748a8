/*
 * Opens the mailbox on a tap and mirrors GameManager's redPointMail on a dot. The dot is attached
 * in awake and hidden in start; update then copies the flag to it.
 */
#include "lobby/mail/BtnMail.h"

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/mail/BoardMail.h"
#include "lobby/mail/RedPoint.h"

ENGINE_REGISTER_COMPONENT(BtnMail);

void BtnMail::awake() { redPoint_ = LobbyRedPoint::attach(&object()); }

void BtnMail::start() {
  button = object().getComponent<engine::Button>();
  // The listener holds a handle, not a bare pointer, so a tap after the component is gone does
  // nothing.
  engine::Handle<BtnMail> self(this);
  if (auto* b = button.get())
    b->onClick.addListener([self] {
      if (self) self->btnClick();
    });
  LobbyRedPoint::show(redPoint_.get(), false);
}

void BtnMail::onEnable() {
  GameManager* gm = GameManager::current();
  // No mail check is asked for before player data exists.
  if (gm->playerData) gm->checkMailData();
}

void BtnMail::update() { LobbyRedPoint::show(redPoint_.get(), GameManager::current()->redPointMail); }

void BtnMail::btnClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  if (NSUICanvas* ui = gm->canvas()) ui->showScale<BoardMail>();
}
