/*
 * Drives a number on screen toward a total that subclasses supply through realValue. Enabling
 * shows the total at once; start binds the button and opens the gate startReady_, before which
 * updateValue does nothing. After that, each step changes cacheValue_, redraws the text and pulses
 * the icon, and the running pulse holds back the next step.
 */
#include "app/counters/GameCurrencyController.h"

#include <string>

#include "app/counters/CurrencyCounting.h"
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSScaleBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/TransformExtend.h"

PlayerData* GameCurrencyController::player() {
  if (!GameManager::IsAlive()) return nullptr;
  return GameManager::current()->playerData.get();
}

int GameCurrencyController::countingStep() const {
  return GameManager::IsAlive() ? GameManager::current()->addMoneyNumber : 1;
}

void GameCurrencyController::onEnable() {
  cacheValue_ = realValue();
  applayText();
}

void GameCurrencyController::start() {
  // bound_ keeps a repeated start from adding a second listener, which would handle one tap twice.
  if (btn_ && !bound_) {
    bound_ = true;
    // The listener holds a handle and checks it, so a click after the counter is gone does
    // nothing.
    engine::Handle<GameCurrencyController> self(this);
    btn_->onClick.addListener([self] {
      if (auto* c = self.get()) c->click();
    });
  }
  onStartReady();
}

void GameCurrencyController::update() { updateValue(engine::Time::deltaTime()); }

void GameCurrencyController::onStartReady() { startReady_ = true; }

void GameCurrencyController::updateValue(float) {
  if (!startReady_) return;
  // Gives one step per pulse: with step 10, a rise from 0 to 25 shows 10, 20 and 25. Without an
  // icon it steps on each update.
  if (icon_ && TransformExtend::numberOfRunningActions(&icon_->transform()) > 0) return;
  const int v = realValue();
  if (v == cacheValue_) return;
  cacheValue_ = CurrencyCounting::nextShown(v, cacheValue_, countingStep());
  applayText();
  pulse();
}

void GameCurrencyController::applayText() {
  if (text_) text_->setText(std::to_string(cacheValue_));
}

void GameCurrencyController::pulse() {
  if (!icon_) return;
  engine::Transform* t = &icon_->transform();
  // Stopping the old pulse first keeps two scalings from competing; the new sequence ends by
  // scaling to 1.
  TransformExtend::stopAllAction(t);
  TransformExtend::runAction(t, std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
                                    std::make_shared<NSScaleTo>(1.3f, 0.25f), std::make_shared<NSScaleTo>(1.f, 0.1f)}));
}

engine::Task GameCurrencyController::onSyncClick() { co_return; }

void GameCurrencyController::click() {
  startTask(onSyncClick());
  if (GameManager::IsAlive()) GameManager::current()->playSoundEffect("Audio/tap_button");
}
