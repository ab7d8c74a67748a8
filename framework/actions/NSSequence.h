#pragma once
// Runs its children one after another on its target. Each child is a scheduled
// action of its own; the sequence watches the running child's finished flag and
// starts the next one. An empty sequence finishes at once.
#include <memory>
#include <vector>

#include "framework/actions/NSAction.h"

class NSSequence : public NSActionInterval {
 public:
  explicit NSSequence(std::vector<std::shared_ptr<NSFiniteTimeAction>> actions);
  void startWithTarget(engine::Transform* trans) override;
  void update(float deltaTime) override;
  void step(float) override {}
  // Starts the next child.
  void riseActions();

  const std::shared_ptr<NSAction>& currentAction() const { return currentAction_; }

 protected:
  std::vector<std::shared_ptr<NSFiniteTimeAction>> actions_;
  int currentIndex_ = 0;
  std::shared_ptr<NSAction> currentAction_;
};
