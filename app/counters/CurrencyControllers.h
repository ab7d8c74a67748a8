#pragma once
// The counters of coins, diamonds, score and stars. Coins, diamonds and score
// count up by their step with one icon pulse per step; stars count by one each
// frame; a tap opens the board that raises the total.
#include <memory>

#include "app/counters/GameCurrencyController.h"
#include "engine/core/SceneObject.h"

class RoundStar;

class MoneyGameCurrencyController : public GameCurrencyController {
 public:
  int realValue() const override;
  engine::Task onSyncClick() override;
};

class DiamondGameCurrencyController : public GameCurrencyController {
 public:
  int realValue() const override;
  engine::Task onSyncClick() override;

 protected:
  void start() override;
  int countingStep() const override;
};

class ScoreGameCurrencyController : public GameCurrencyController {
 public:
  int realValue() const override;
  engine::Task onSyncClick() override;

 protected:
  void start() override;
};

class StarGameCurrencyController : public GameCurrencyController {
 public:
  // Shown while a star milestone's reward is waiting.
  engine::Handle<engine::SceneObject> itemFX_;
  // The first milestone not yet collected; kept from one enabling to the next.
  std::shared_ptr<RoundStar> currentRoundStar;

  int realValue() const override;
  void updateValue(float deltaTime) override;
  engine::Task onSyncClick() override;

 protected:
  void onEnable() override;
  void start() override;
};
