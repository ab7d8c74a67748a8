#pragma once
// The energy counter: shows "energy/maximum" (green at the maximum), jumps to
// a new value with one pulse, and while the energy is below the maximum asks
// the game server for the current energy every Growup_Energy seconds.
#include <memory>

#include "app/counters/CurrencyCounting.h"
#include "app/counters/GameCurrencyController.h"

class SyncToMemoryObject;

class EnergyGameCurrencyController : public GameCurrencyController {
 public:
  int realV = 0;
  int& timecount = countdown_.timecount;
  float& times = countdown_.times;

  int realValue() const override;
  void updateValue(float deltaTime) override;
  void applayText() override;
  engine::Task onSyncClick() override;
  // One energy request; its reply's totals go into the player record.
  engine::Task prepareContent();

  // Energy requests started so far (each its own record).
  int requestsStarted() const { return requestsStarted_; }

 protected:
  void onEnable() override;
  void start() override;
  void update() override;
  // The energy request record ("game.playerHandler.getEnergy"); null sends nothing.
  virtual std::shared_ptr<SyncToMemoryObject> makeEnergyRequest();

 private:
  CurrencyCounting::EnergyCountdown countdown_;
  int requestsStarted_ = 0;
};
