#include "board/CapsController.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(CapsController);

// Drag handling comes with the input; until then no drag gives a direction.
CapDirection CapsController::getCapDirection() const { return CapDirection::UNKOWN; }
