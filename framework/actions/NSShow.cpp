/*
 * Applies value_ to the target's visibility in one step, then ends.
 */
#include "framework/actions/NSShow.h"

#include "framework/actions/TransformExtend.h"

void NSShow::step(float /*delta*/) {
  TransformExtend::setTransformVisible(originalTransform(), value_);
  onEnd();
}
