/*
 * Shows the player's energy and keeps it current with requests to the server. Enabling the counter
 * below the maximum sends one request at once and sets the countdown; updateValue then runs the
 * countdown and sends another whenever it ends. A reply is copied into the player record first,
 * and the text is redrawn from that record.
 */
#include "app/counters/EnergyGameCurrencyController.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/net/SyncToMemoryObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(EnergyGameCurrencyController);

int EnergyGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->energy : 0;
}

void EnergyGameCurrencyController::onEnable() {
  auto* p = player();
  if (p && p->energy < GameManager::Max_Energy) {
    // Set to a full period because a request goes out right now; the next timed one follows a
    // period later.
    timecount = GameManager::Growup_Energy;
    startTask(prepareContent());
  }
}

void EnergyGameCurrencyController::start() {
  tipDataId = 6;
  GameCurrencyController::start();
}

// The countdown runs on each frame's real length: a fixed-step length added once per frame
// would make the wait depend on the frame rate.
void EnergyGameCurrencyController::update() { updateValue(engine::Time::unscaledDeltaTime()); }

void EnergyGameCurrencyController::updateValue(float frameSeconds) {
  if (!startReady_) return;
  auto* p = player();
  if (p && p->energy < GameManager::Max_Energy) {
    // The countdown stands still at the maximum. A very long frame that spans several periods
    // still starts a single request, as advance reports just whether it ran out.
    if (countdown_.advance(frameSeconds, GameManager::Growup_Energy)) startTask(prepareContent());
  }
  const int v = realValue();
  if (v != cacheValue_) {
    cacheValue_ = v;
    applayText();
    pulse();
  }
}

void EnergyGameCurrencyController::applayText() {
  // Reads the record instead of cacheValue_, so the text does not count up in steps.
  const int energy = realValue();
  realV = energy;
  if (text_)
    text_->setText(fmt::format("<color={0}>{1}</color>/{2}", energy < GameManager::Max_Energy ? "#ffffff" : "#00ff00",
                               energy, GameManager::Max_Energy));
}

engine::Task EnergyGameCurrencyController::onSyncClick() {
  GameManager::current()->showBoard("BoardEnergy", true);
  co_await engine::endOfFrame();
}

std::shared_ptr<SyncToMemoryObject> EnergyGameCurrencyController::makeEnergyRequest() {
  return std::make_shared<GetEnergyWrapper>();
}

engine::Task EnergyGameCurrencyController::prepareContent() {
  std::shared_ptr<SyncToMemoryObject> request = makeEnergyRequest();
  if (!request) co_return;
  ++requestsStarted_;
  co_await request->sync();
  // A server error leaves the record and the text unchanged; the countdown brings the next try.
  if (request->hasServerError()) co_return;
  request->syncToMemory();
  // Must follow syncToMemory to read the new total. Caching it here means updateValue sees no
  // difference and adds no pulse for this change.
  cacheValue_ = realValue();
  applayText();
}
