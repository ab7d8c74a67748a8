/*
 * Registers the two role components with their templates and opens a role by its class name. Each
 * builder uses one name for the component, the frame sheet and the template path.
 */
#include "board/pets/Pet.h"

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"

// Matches the extern template declaration in the header: the riding character's members are
// instantiated here once for other sources to link to.
template class boardcore::BoardRidingCharacter<Cap, CoreGameManager>;

ENGINE_REGISTER_COMPONENT(RoleMale);
ENGINE_REGISTER_COMPONENT(RoleFemale);

namespace {
engine::SceneObject* buildMale(engine::Transform* p) {
  return boardcore::buildRole<RoleMale>("RoleMale", Cap::sheetFor("RoleMale", Pet::kFrames), p);
}
engine::SceneObject* buildFemale(engine::Transform* p) {
  return boardcore::buildRole<RoleFemale>("RoleFemale", Cap::sheetFor("RoleFemale", Pet::kFrames), p);
}
engine::TemplateRegistration maleTemplate(Cap::templatePath("RoleMale"), &buildMale);
engine::TemplateRegistration femaleTemplate(Cap::templatePath("RoleFemale"), &buildFemale);
}  // namespace

Pet* Pet::create(const std::string& className, engine::Transform* parent) {
  return boardcore::openRole<Pet>(Cap::templatePath(className), parent);
}
