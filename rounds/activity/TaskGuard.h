#pragma once
// Clears a task's guard flag when the task's frame goes, however the task
// ends: its last line, an early return, an exception, or its component
// disabled or destroyed (a board hidden behind a masking board stops its
// tasks). Once the owner is gone the flag is not touched.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TaskGuard {
 public:
  TaskGuard(bool& flag, engine::Component* owner) : flag_(&flag), owner_(owner) {}
  ~TaskGuard() {
    if (owner_) *flag_ = false;
  }
  TaskGuard(const TaskGuard&) = delete;
  TaskGuard& operator=(const TaskGuard&) = delete;

 private:
  bool* flag_;
  engine::Handle<engine::Component> owner_;
};
