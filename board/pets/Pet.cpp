#include "board/pets/Pet.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RoleMale);
ENGINE_REGISTER_COMPONENT(RoleFemale);

// The character's frames belong to the puzzle rounds; a pet here keeps its cell, piece and state.
void Pet::initData() {}
void Pet::startCheckPositon() { isStartCheckPositon = true; }

void Pet::changeState(MCRoleState newState) {
  state = newState;
  currentState = newState;
}

void Pet::clearTimeIndexer() {
  isStartCheckPositon = false;
  timeIndexer = 0;
}
