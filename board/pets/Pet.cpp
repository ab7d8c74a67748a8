#include "board/pets/Pet.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RoleMale);
ENGINE_REGISTER_COMPONENT(RoleFemale);

// The character's frames and states belong to the puzzle rounds; a pet here keeps its cell and piece.
void Pet::initData() {}
void Pet::startCheckPositon() {}
