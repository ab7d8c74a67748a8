/*
 * Registers the marker component, which adds no behaviour of its own.
 */
#include "framework/ui/NSUITip.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(NSUITip);
