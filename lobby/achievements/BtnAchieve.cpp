/*
 * Turns taps on two lobby buttons into screens: one shows the achievement board, the other asks
 * the game service for its own view. Both bind the Button on their own object in start, and a tap
 * ends in closeClick. BtnAchieve attaches its red dot in awake, hides it in start and then copies
 * redPointAchieve to it in update, while onEnable asks for the server check if there is player
 * data.
 */
#include "lobby/achievements/BtnAchieve.h"

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/achievements/BoardAchievement.h"
#include "lobby/mail/RedPoint.h"
#include "lobby/platform/GameCenterManager.h"

ENGINE_REGISTER_COMPONENT(BtnAchieve);
ENGINE_REGISTER_COMPONENT(BtnAchievementsButton);

namespace {
template <class B>
engine::Handle<engine::Button> bindOwnButton(B* owner) {
  engine::Handle<engine::Button> button = owner->object().template getComponent<engine::Button>();
  // The listener holds a handle instead of the raw owner, so a tap after the owner is gone does
  // nothing.
  engine::Handle<B> self(owner);
  if (auto* b = button.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  return button;
}
}  // namespace

void BtnAchieve::awake() { redPoint_ = LobbyRedPoint::attach(&object()); }

void BtnAchieve::start() {
  button = bindOwnButton(this);
  LobbyRedPoint::show(redPoint_.get(), false);
}

void BtnAchieve::onEnable() {
  GameManager* gm = GameManager::current();
  if (gm->playerData) gm->checkServerAchieveDatas();
}

void BtnAchieve::update() { LobbyRedPoint::show(redPoint_.get(), GameManager::current()->redPointAchieve); }

void BtnAchieve::closeClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  if (NSUICanvas* ui = gm->canvas()) ui->showScale<BoardAchievement>();
}

void BtnAchievementsButton::start() { button = bindOwnButton(this); }

void BtnAchievementsButton::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  if (GameCenterManager* gc = GameCenterManager::current()) gc->ShowAchievements();
}
