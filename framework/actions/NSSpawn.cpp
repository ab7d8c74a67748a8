/*
 * Drives several actions from one clock: each step passes the same t to every child. Since t is
 * shared, a 1 s child beside a 3 s child is spread over the full 3 s.
 */
#include "framework/actions/NSSpawn.h"

#include <stdexcept>

#include "framework/actions/NSActionManager.h"
#include "framework/actions/TransformExtend.h"

NSSpawn::NSSpawn(std::vector<std::shared_ptr<NSFiniteTimeAction>> actions) : actions_(std::move(actions)) {
  for (auto& a : actions_) {
    if (!a) throw std::invalid_argument("NSSpawn::NSSpawn an action is null");
    if (a->duration() > duration_) duration_ = a->duration();
  }
}

void NSSpawn::startWithTarget(engine::Transform* trans) {
  NSActionInterval::startWithTarget(trans);
  NSActionManager& am = TransformExtend::actionManager();
  try {
    for (auto& a : actions_) {
      a->startWithTarget(trans);
      // Starting a child also schedules it; left there, it would be stepped by the scheduler as
      // well as by the spawn.
      am.RemoveAction(a.get());
    }
  } catch (...) {
    withdrawAfterFailedStart();
    throw;
  }
}

void NSSpawn::step(float t) {
  for (auto& a : actions_) a->step(t);
}
