#pragma once
// The methods of CapShadowBody. Only a game's shadow source includes this, with
// the game's cap complete, and instantiates the body there once.
#include "board/core/CapParts.h"
#include "board/core/CapShadowBody.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace boardcore {

template <class Self, class Piece>
void CapShadowBody<Self, Piece>::setCap(Piece* cap) {
  myCap_ = cap;
  isStartFollow = cap != nullptr;
  if (Self::kRestartsDrift) shadowIndexer = 0;
  if (cap) transform().setLocalPosition(cap->transform().localPosition() + engine::Vector3{6.f, -6.f, 0.f});
}

template <class Self, class Piece>
void CapShadowBody<Self, Piece>::closeClick() {
  stopCatchingTouches(object());
}

template <class Self, class Piece>
void CapShadowBody<Self, Piece>::follow() {
  Piece* cap = myCap_.get();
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

template <class Self, class Piece>
engine::SceneObject* CapShadowBody<Self, Piece>::buildShadowTemplate(const char* className, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  auto* img = root->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta({76.f, 76.f});
  img->setRaycastTarget(false);
  auto* shadow = root->addComponent<Self>();
  shadow->CapImg_ = img;
  shadow->sprites = capSheet(className, 12);
  if (!shadow->sprites.empty()) img->setSprite(shadow->sprites.back());
  return root;
}

}  // namespace boardcore
