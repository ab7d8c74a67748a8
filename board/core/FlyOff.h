#pragma once
// The flight of a removed piece off the board, as both board games draw it from
// the cosmetic stream, in this order: the side (0 of 0..1 gives +1, right), the
// distance 100..239, the duration step 0..4 (0.7 + 0.1 × step s), then the
// curve's height 50..199, then the spin (0 or 360 degrees in 1 s).
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "framework/actions/NSActions.h"

namespace boardcore {

struct FlyOffPlan {
  int side = 1;
  int distance = 100;
  int durationStep = 0;
  float duration() const { return 0.7f + 0.1f * static_cast<float>(durationStep); }
  // The end point for a start point: below the board, `distance` to the side.
  engine::Vector2 end(engine::Vector2 start, int padWidth) const {
    return {start.x + static_cast<float>(side * distance * padWidth), -81.f};
  }
};

FlyOffPlan drawFlyOff(engine::Random& fx);
// The cubic curve from `start` to 30 units short of `end`, rising a drawn height first.
std::shared_ptr<NSBezierTo> flyOffCurve(engine::Random& fx, engine::Vector2 start, engine::Vector2 end, float duration,
                                        int padWidth, int padHeight);
// The spin of the flight: 0 or 360 degrees.
float drawSpin(engine::Random& fx);

}  // namespace boardcore
