/*
 * Runs the cascade's waits on the owner's step counter: the task sleeps until the counter grows,
 * then adds up step lengths until the wait is due.
 */
#include "board/core/CascadeTiming.h"

#include "board/core/FixedStepTime.h"
#include "engine/core/Engine.h"

namespace boardcore {

void stopCountingFixedSteps(int hook) {
  if (hook && engine::Engine::exists()) engine::Engine::current().removeHook(hook);
}

engine::Task waitFixedSteps(const long long* counter, float seconds, bool exceed) {
  float sum = 0.f;
  long long seen = *counter;
  auto due = [&sum, &seconds, exceed] { return exceed ? exceededSeconds(sum, seconds) : reachedSeconds(sum, seconds); };
  while (!due()) {
    auto stepped = [counter, seen] { return *counter > seen; };
    co_await engine::waitUntil(stepped);
    // Several steps may have passed since the last check; each is added singly, stopping once due.
    for (; seen < *counter && !due(); ++seen) sum += engine::Time::fixedDeltaTime();
    seen = *counter;
  }
}

}  // namespace boardcore
