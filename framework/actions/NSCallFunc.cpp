/*
 * Runs the callback, if set, then ends within that same step.
 */
#include "framework/actions/NSCallFunc.h"

void NSCallFunc::step(float /*delta*/) {
  if (func_) func_();
  onEnd();
}
