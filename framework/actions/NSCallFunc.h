#pragma once
// Instant action that calls a callback each time it is stepped (once when
// scheduled on its own; once per step as a spawn's child).
#include "framework/actions/NSAction.h"

class NSCallFunc : public NSActionInstant {
 public:
  explicit NSCallFunc(NSVoidFunc func) : func_(std::move(func)) {}
  void step(float delta) override;

 protected:
  NSVoidFunc func_;
};
