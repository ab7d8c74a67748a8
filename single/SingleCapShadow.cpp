#include "single/SingleCapShadow.h"

#include "board/Cap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "single/SingleCap.h"

ENGINE_REGISTER_COMPONENT(SingleCapShadow);

namespace {
engine::TemplateRegistration shadowTemplate(Cap::templatePath("SingleCapShadow"), &SingleCapShadow::buildTemplate);
}

void SingleCapShadow::setCap(SingleCap* cap) {
  myCap_ = cap;
  isStartFollow = cap != nullptr;
  if (cap) transform().setLocalPosition(cap->transform().localPosition() + engine::Vector3{6.f, -6.f, 0.f});
}

void SingleCapShadow::closeClick() {
  for (auto* img : object().getComponentsInChildren<engine::Image>(true)) img->setRaycastTarget(false);
}

void SingleCapShadow::follow() {
  SingleCap* cap = myCap_.get();
  if (!isStartFollow || !cap) return;
  const engine::Vector3 p = cap->transform().localPosition();
  if (static_cast<int>(cap->type) > 200 || cap->state != GameCharacterState::CapFallOff) {
    const engine::Vector3 at = p + engine::Vector3{6.f, -6.f, 0.f};
    // Placing a UI element costs a layout pass; a resting cap's shadow is left where it is.
    if (transform().localPosition() != at) transform().setLocalPosition(at);
    return;
  }
  const float n = static_cast<float>(shadowIndexer);
  const float k = static_cast<float>(kPadRadio);
  transform().setLocalPosition(p + engine::Vector3{2.5f * k + 1.5f * n, -4.f * k - 1.5f * n, 0.f});
  ++shadowIndexer;
}

void SingleCapShadow::update() { follow(); }

void SingleCapShadow::showAnimationFrame(int spriteIndex) {
  if (!CapImg_ || spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= sprites.size()) return;
  CapImg_->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

engine::SceneObject* SingleCapShadow::buildTemplate(engine::Transform* parent) {
  auto* root = engine::SceneObject::create("SingleCapShadow", parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  auto* img = root->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta({76.f, 76.f});
  img->setRaycastTarget(false);
  auto* shadow = root->addComponent<SingleCapShadow>();
  shadow->CapImg_ = img;
  shadow->sprites = Cap::sheetFor("SingleCapShadow");
  if (!shadow->sprites.empty()) img->setSprite(shadow->sprites.back());
  return root;
}
