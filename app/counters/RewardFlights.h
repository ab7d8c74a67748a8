#pragma once
// Reward flights: diamonds and coins that scatter from where a reward was
// shown and home in on their counter, and the launch flight of a round start
// that flies from the energy counter and then loads the game scene. Pieces
// move by actions on game time and destroy themselves when they land.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "framework/actions/NSBezier.h"

namespace engine {
class Transform;
}

namespace RewardFlights {

// Pieces of a diamond reward: the count up to 20, then 35, 50 and 60; none for 0 or less.
int diamondPieces(int count);
// Pieces of a coin reward: 20 up to 100, 35 up to 1000, else 50; none for 0 or less.
int moneyPieces(int count);
// The counting step a reward sets for its counter.
int countingStep(int count);
// Seconds from the start of a scatter piece's flight to its landing.
float landingTime(int index, float perIndex);
// `target`'s world position as a local position under `parent` (null: the world), so a piece
// lands on its counter whatever the two hang under.
engine::Vector3 localTarget(const engine::Transform* parent, const engine::Transform& target);
// The launch curve from `start` to `end` (r the random lift, W and H the pad factors).
NSBezier launchCurve(engine::Vector3 start, engine::Vector3 end, int r, int W, int H);

}  // namespace RewardFlights

// One diamond or coin of a reward flight.
class FlyScatterPiece : public engine::Component {
 public:
  // Scatters around where it was opened, waits, then flies to `end` (local position) and goes.
  void LoadData(engine::Vector3 end, int index);

 protected:
  virtual const char* landingSound() const = 0;
};

class FlyDiamond : public FlyScatterPiece {
 protected:
  const char* landingSound() const override { return "Audio/get_diamond"; }
};

class FlyMoney : public FlyScatterPiece {
 protected:
  const char* landingSound() const override { return "Audio/get_money"; }
};

// The energy icon of a round start: follows the launch curve, then loads the game scene.
class FlyEnergy : public engine::Component {
 public:
  int kPadRadioWidth = 1;
  int kPadRadioHeight = 1;
  void LoadData(engine::Vector3 end, int index);
};

// Starts the flights. `parent` is where the reward was shown; the pieces are made under it and
// then moved to `flyLayer` keeping their world place.
namespace RewardFlightLauncher {
// Flies diamonds (or coins) to the first counter of that kind under `counterRoot`; sets the
// counter's step. Answers the number of pieces.
int playAnimatorDiamond(engine::Transform* parent, int count, engine::Transform* counterRoot,
                        engine::Transform* flyLayer);
int playAnimatorMoney(engine::Transform* parent, int count, engine::Transform* counterRoot);
// The launch of an adventure round: flies from the first active energy counter under
// `counterRoot` to `parent`; with no counter to fly from the game scene loads at once.
FlyEnergy* playAnimatorEnergy(engine::Transform* counterRoot, engine::Transform* parent);
}  // namespace RewardFlightLauncher
