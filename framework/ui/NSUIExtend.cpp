/*
 * Static helpers that act on a transform's object or its subtree. They keep no state, and each one
 * does nothing on a null argument, except ccBounds, which returns default bounds. The two close
 * functions destroy the object immediately, while the two that remove children use the deferred
 * destroy. The opening and the animated close hand their steps to TransformExtend as actions and
 * return before the movement is over.
 */
#include "framework/ui/NSUIExtend.h"

#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "framework/behaviours/NSFX.h"
#include "framework/ui/NSAppServices.h"

void NSUIExtend::CCShow(engine::Transform* trans, bool setLast) {
  if (!trans) return;
  trans->object().setActive(true);
  if (setLast) trans->setAsLastSibling();
  // The start size is set outright, so a board that an earlier action left at another scale still
  // opens from half size.
  trans->setLocalScale({0.5f, 0.5f, 0.5f});
  TransformExtend::runAction(trans, std::make_shared<NSEaseBackOut>(std::make_shared<NSScaleTo>(1.f, 0.2f)));
}

void NSUIExtend::CCClose(engine::Transform* trans) {
  if (!trans) return;
  NSAppServices::current().playSoundEffect(CloseSound);
  engine::SceneObject::destroyImmediate(&trans->object());
}

void NSUIExtend::CCCloseAnimating(engine::Transform* trans) {
  if (!trans) return;
  // The callback runs after the 0.1 s shrink, when something else may already have destroyed the
  // object. It therefore keeps a handle it can test, not the raw pointer.
  engine::Handle<engine::SceneObject> target(&trans->object());
  TransformExtend::runActions(trans, {std::make_shared<NSEaseSineOut>(std::make_shared<NSScaleTo>(0.f, 0.1f)),
                                      std::make_shared<NSCallFunc>([target] {
                                        if (target) engine::SceneObject::destroyImmediate(target.get());
                                      })});
}

void NSUIExtend::CCSetAllColor(engine::Transform* trans, engine::Color color) {
  if (!trans) return;
  for (auto* img : trans->object().getComponentsInChildren<engine::Image>(false)) img->setColor(color);
}

void NSUIExtend::CCSetAllAlpha(engine::Transform* trans, float alpha) {
  if (!trans) return;
  for (auto* r : trans->object().getComponentsInChildren<engine::CanvasRenderer>(false)) r->setAlpha(alpha);
}

void NSUIExtend::CCSet3DAlpha(engine::Transform* trans, float alpha) {
  if (!trans) return;
  // Only the alpha is written, so each material keeps its red, green and blue. Empty material
  // slots are skipped.
  for (auto* r : trans->object().getComponentsInChildren<engine::Renderer>(false))
    for (auto& m : r->materials())
      if (m) m->color.a = alpha;
}

void NSUIExtend::CCSetButtonEnable(engine::Button* button, bool enable) {
  if (!button) return;
  // The dimming covers the button's active children too, such as a label. It overwrites their
  // alpha: enabling sets 1 everywhere and does not bring back earlier values.
  CCSetAllAlpha(&button->transform(), enable ? 1.f : 0.5f);
  button->setInteractable(enable);
}

void NSUIExtend::CCStopFXAndRemoveItAfter(engine::Transform* trans, float duration) {
  if (!trans) return;
  for (engine::Transform* child : trans->children()) {
    // Unmarked children stay. A marked child without a ParticleSystem has nothing to stop but is
    // still destroyed after the delay.
    if (!child->object().getComponent<NSFX>()) continue;
    if (auto* ps = child->object().getComponent<engine::ParticleSystem>()) ps->stop();
    engine::SceneObject::destroy(&child->object(), duration);
  }
}

void NSUIExtend::CCRemoveAllChildren(engine::Transform* trans) {
  if (!trans) return;
  // This is a copy of the list, so the backward walk does not depend on the live one.
  auto children = trans->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::SceneObject::destroy(&(*it)->object());
}

engine::Bounds NSUIExtend::ccBounds(const engine::Collider* collider) {
  if (!collider) return {};
  engine::Bounds b = collider->bounds();
  if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) {
    // For example, radius 0.5 and height 2 give half sizes (0.5, 2, 0.5) around the centre the
    // collider reports.
    float r = capsule->radius(), h = capsule->height();
    // Size (2r, 2h, 2r): half of it on each axis.
    return {b.center, {r, h, r}};
  }
  return b;
}
