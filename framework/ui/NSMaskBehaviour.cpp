/*
 * Registers the three components with the engine's type registry.
 */
#include "framework/ui/NSMaskBehaviour.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(NSMaskBehaviour);
ENGINE_REGISTER_COMPONENT(NSDonotHideMe);
ENGINE_REGISTER_COMPONENT(NSDonotDisableMe);
