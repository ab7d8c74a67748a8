#include "single/SinglePet.h"

#include "board/Cap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SinglePet);
ENGINE_REGISTER_COMPONENT(SingleRoleMale);
ENGINE_REGISTER_COMPONENT(SingleRoleFemale);

namespace {
// The single-player roles wear the board game's character sheets.
template <class Role>
engine::SceneObject* buildRole(const char* className, const char* sheet, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>();
  root->addComponent<Role>()->buildLayout(Cap::sheetFor(sheet, SinglePet::kFrames));
  return root;
}

engine::TemplateRegistration maleTemplate(Cap::templatePath("SingleRoleMale"), [](engine::Transform* p) {
  return buildRole<SingleRoleMale>("SingleRoleMale", "RoleMale", p);
});
engine::TemplateRegistration femaleTemplate(Cap::templatePath("SingleRoleFemale"), [](engine::Transform* p) {
  return buildRole<SingleRoleFemale>("SingleRoleFemale", "RoleFemale", p);
});
}  // namespace

SinglePet* SinglePet::create(const std::string& className, engine::Transform* parent) {
  if (className != "SingleRoleMale" && className != "SingleRoleFemale") return nullptr;
  engine::SceneObject* obj = engine::Templates::shared().instantiate(Cap::templatePath(className), parent);
  SinglePet* pet = obj ? obj->getComponent<SinglePet>() : nullptr;
  if (obj && !pet) engine::SceneObject::destroyImmediate(obj);
  return pet;
}

void SingleRoleMale::initData() {
  setMaleFrames();
  SinglePet::initData();
}

void SingleRoleFemale::initData() {
  setFemaleFrames();
  SinglePet::initData();
}

bool SinglePet::hasBoard() const { return SingleGameManager::existing() != nullptr; }

engine::Vector3 SinglePet::cellPoint(CapPosition cell) const {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm ? gm->glPositionByCapPosition(cell) : engine::Vector3{};
}

SingleCap* SinglePet::pieceIn(CapPosition cell) const {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm ? gm->capAt(cell) : nullptr;
}
