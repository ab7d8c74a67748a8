#include "board/pets/Pet.h"

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(RoleMale);
ENGINE_REGISTER_COMPONENT(RoleFemale);

namespace {
template <class Role>
engine::SceneObject* buildRole(const char* className, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>();
  root->addComponent<Role>()->buildLayout(Cap::sheetFor(className, Pet::kFrames));
  return root;
}

engine::TemplateRegistration maleTemplate(Cap::templatePath("RoleMale"),
                                          [](engine::Transform* p) { return buildRole<RoleMale>("RoleMale", p); });
engine::TemplateRegistration femaleTemplate(Cap::templatePath("RoleFemale"), [](engine::Transform* p) {
  return buildRole<RoleFemale>("RoleFemale", p);
});
}  // namespace

Pet* Pet::create(const std::string& className, engine::Transform* parent) {
  engine::SceneObject* obj = engine::Templates::shared().instantiate(Cap::templatePath(className), parent);
  Pet* pet = obj ? obj->getComponent<Pet>() : nullptr;
  if (obj && !pet) engine::SceneObject::destroyImmediate(obj);
  return pet;
}

void RoleMale::initData() {
  setMaleFrames();
  Pet::initData();
}

void RoleFemale::initData() {
  setFemaleFrames();
  Pet::initData();
}

bool Pet::hasBoard() const { return CoreGameManager::existing() != nullptr; }

engine::Vector3 Pet::cellPoint(CapPosition cell) const {
  CoreGameManager* gm = CoreGameManager::existing();
  return gm ? gm->glPositionByCapPosition(cell) : engine::Vector3{};
}

Cap* Pet::pieceIn(CapPosition cell) const {
  CoreGameManager* gm = CoreGameManager::existing();
  return gm ? gm->capAt(cell) : nullptr;
}
