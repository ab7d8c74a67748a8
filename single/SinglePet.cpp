#include "single/SinglePet.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(SinglePet);
ENGINE_REGISTER_COMPONENT(SingleRoleMale);
ENGINE_REGISTER_COMPONENT(SingleRoleFemale);

void SinglePet::initData() {}
void SinglePet::tappedByplayer() {}
void SinglePet::startCheckPositon() {}
