/*
 * Each start() builds two tweens, joins them into a sequence and runs that in an endless repeat on
 * its own transform, so no per-frame update is needed here.
 */
#include "framework/behaviours/NSPulseBehaviours.h"

#include "engine/core/TypeRegistry.h"
#include "framework/actions/NSActions.h"

ENGINE_REGISTER_COMPONENT(NSFadeBehaviour);
ENGINE_REGISTER_COMPONENT(NSScaleBehaviour);

void NSFadeBehaviour::start() {
  // The move to the minimum comes first; with duration 1 each half takes 0.5 s.
  std::vector<std::shared_ptr<NSFiniteTimeAction>> halves{std::make_shared<NSFadeAllTo>(fadeMin, duration / 2.f),
                                                          std::make_shared<NSFadeAllTo>(fadeMax, duration / 2.f)};
  TransformExtend::runAction(&transform(), std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(halves)));
}

void NSScaleBehaviour::start() {
  std::vector<std::shared_ptr<NSFiniteTimeAction>> halves{std::make_shared<NSScaleTo>(scaleMin, duration / 2.f),
                                                          std::make_shared<NSScaleTo>(scaleMax, duration / 2.f)};
  TransformExtend::runAction(&transform(), std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(halves)));
}
