#pragma once
// The counters of plays left in the arcade, challenge and memory activities:
// the first n play images are lit when n plays are left, and a tap offers the
// buy-plays board when few are left. Two small text components keep a text in
// step with a play count.
#include <string>
#include <vector>

#include "app/counters/GameCurrencyController.h"

namespace engine {
class Transform;
}

class ActivityArcadeTimesGameCurrencyController : public GameCurrencyController {
 public:
  std::vector<engine::Handle<engine::Image>> hps_;

  int realValue() const override;
  void onStartReady() override;
  void updateValue(float deltaTime) override;
  engine::Task onSyncClick() override;
  // The first unlit play image, or null when every image is lit.
  engine::Transform* getCurrentHP() const;

 protected:
  void start() override;
  void colourPlays(int plays);
  // The buy board and whether `plays` left asks for it.
  virtual const char* buyBoard() const { return "BoardBuyActivityArcadeTimes"; }
  virtual bool offersBuy(int plays) const { return plays <= 2; }
};

class ActivityChallengeTimesGameCurrencyController : public ActivityArcadeTimesGameCurrencyController {
 public:
  int realValue() const override;

 protected:
  const char* buyBoard() const override { return "BoardBuyActivityChallengeTimes"; }
};

class ActivityMemoryTimesGameCurrencyController : public ActivityArcadeTimesGameCurrencyController {
 public:
  int realValue() const override;

 protected:
  const char* buyBoard() const override { return "BoardBuyActivityMemoryTimes"; }
  bool offersBuy(int plays) const override { return plays < 5; }
};

// Keeps its object's text at the arcade plays left, at the end of every frame.
class ActivityArcadeTimesText : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;

 protected:
  void start() override;
  void lateUpdate() override;
};

// Keeps its object's text at the memory plays left, at the end of every frame.
class ActivityMemoryTimesText : public engine::Component {
 public:
  engine::Handle<engine::Text> activityMemoryTimesText_;

 protected:
  void start() override;
  void lateUpdate() override;
};
