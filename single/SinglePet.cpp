/*
 * Registers the two puzzle characters as components and gives each a template built from its
 * sheet. SinglePet::create() opens that template by class name, so the names in the registrations
 * and in create() must stay the same.
 */
#include "single/SinglePet.h"

#include "engine/core/TypeRegistry.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

// The one instantiation behind the header's extern template declaration; without it, uses
// elsewhere would fail to link.
template class boardcore::BoardRidingCharacter<SingleCap, SingleGameManager>;

ENGINE_REGISTER_COMPONENT(SinglePet);
ENGINE_REGISTER_COMPONENT(SingleRoleMale);
ENGINE_REGISTER_COMPONENT(SingleRoleFemale);

namespace {
// The single-player roles wear the board game's character sheets.
engine::SceneObject* buildMale(engine::Transform* p) {
  return boardcore::buildRole<SingleRoleMale>("SingleRoleMale", SingleCap::sheetFor("RoleMale", SinglePet::kFrames), p);
}
engine::SceneObject* buildFemale(engine::Transform* p) {
  return boardcore::buildRole<SingleRoleFemale>("SingleRoleFemale",
                                                SingleCap::sheetFor("RoleFemale", SinglePet::kFrames), p);
}
engine::TemplateRegistration maleTemplate(SingleCap::templatePath("SingleRoleMale"), &buildMale);
engine::TemplateRegistration femaleTemplate(SingleCap::templatePath("SingleRoleFemale"), &buildFemale);
}  // namespace

SinglePet* SinglePet::create(const std::string& className, engine::Transform* parent) {
  // Unknown names are turned away before a template path is made from them.
  if (className != "SingleRoleMale" && className != "SingleRoleFemale") return nullptr;
  return boardcore::openRole<SinglePet>(SingleCap::templatePath(className), parent);
}
