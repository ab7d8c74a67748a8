/*
 * Enters the board scene's marker and holder components in the engine's type registry under their
 * class names, so they can be found by name.
 */
#include "board/BoardLayers.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(IceController);
ENGINE_REGISTER_COMPONENT(ShadowsController);
ENGINE_REGISTER_COMPONENT(LockController);
ENGINE_REGISTER_COMPONENT(WillRemovedCapsController);
ENGINE_REGISTER_COMPONENT(LettersController);
ENGINE_REGISTER_COMPONENT(RocketCapsController);
ENGINE_REGISTER_COMPONENT(TargetController);
ENGINE_REGISTER_COMPONENT(ItemsController);
ENGINE_REGISTER_COMPONENT(CapHelper);
