#pragma once
// Runs its children together over its own duration (the longest child's): the
// children are started, taken out of the scheduler, and stepped by the spawn
// with its normalised time.
#include <memory>
#include <vector>

#include "framework/actions/NSAction.h"

class NSSpawn : public NSActionInterval {
 public:
  explicit NSSpawn(std::vector<std::shared_ptr<NSFiniteTimeAction>> actions);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  std::vector<std::shared_ptr<NSFiniteTimeAction>> actions_;
};
