#pragma once
// The cascade's clock and timings both board games share. The flip turns one
// piece of every group over every 0.2 s and removes the batch 0.5 s after the
// last round of flips; after a fall the next test waits for more than the
// longest fall, and a further batch 0.1 s more. Waits count fixed steps: a
// counter grown after every fixed step (after the components' own steps, so a
// wait begun by an action during a step counts that step, as actions do), and
// the sum of the steps' 32-bit lengths compared with the wait (FixedStepTime.h),
// so a wait ends on the fixed step on which its time falls.
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace boardcore {

inline constexpr float kFlipRoundSeconds = 0.2f;
inline constexpr float kAfterFlipsSeconds = 0.5f;
inline constexpr float kBetweenBatchesSeconds = 0.1f;
inline constexpr float kFallSecondsPerCell = 0.1f;

// Grows the owner's counter after every fixed step from now on, while the owner
// lives; the hook's id, for stopCountingFixedSteps when the owner goes.
template <class Owner>
int countFixedSteps(engine::Handle<Owner> owner, long long Owner::*counter) {
  return engine::Engine::current().addHook(engine::Engine::Hook::AfterFixedStep, [owner, counter] {
    if (Owner* o = owner.get()) ++(o->*counter);
  });
}
void stopCountingFixedSteps(int hook);

// Waits until the lengths of the fixed steps counted by `*counter` from now on have
// reached `seconds` (or, with `exceed`, are beyond it, which takes at least one step).
// The counter must outlive the wait (it lives in the component that owns the task).
engine::Task waitFixedSteps(const long long* counter, float seconds, bool exceed);

}  // namespace boardcore
