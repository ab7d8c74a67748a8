/*
 * Binds the object's own button at start; a tap plays the sound and shows the mode board if there
 * is a canvas. Here closeClick is the handler that opens the board.
 */
#include "lobby/model/BtnModel.h"

#include "app/GameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/model/BoardModel.h"

ENGINE_REGISTER_COMPONENT(BtnModel);

void BtnModel::start() {
  button = object().getComponent<engine::Button>();
  engine::Handle<BtnModel> self(this);
  if (auto* b = button.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

void BtnModel::closeClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  if (NSUICanvas* ui = gm->canvas()) ui->show<BoardModel>();
}
