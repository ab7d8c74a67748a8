#pragma once
// Alpha and interaction switches for a whole subtree: the alphas of the
// groups up the chain multiply; a group that is not interactable makes every
// selectable below it refuse; one that does not block raycasts lets the pointer
// through its graphics. A group with ignoreParentGroups stops the chain.
#include "engine/core/ChangeMark.h"
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
 public:
  CanvasGroup() { addKind(kKindCanvasGroup); }

  float alpha() const { return alpha_; }
  void setAlpha(float a) { ChangeMark::assign(alpha_, a); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool i) { interactable_ = i; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

  // What the groups on `object` and above it make of it.
  static float alphaFor(const SceneObject& object);
  static bool interactableFor(const SceneObject& object);
  static bool blocksRaycastsFor(const SceneObject& object);
  static int liveCount() { return live_; }

 protected:
  void onEnable() override { ++live_; }
  void onDisable() override { --live_; }

 private:
  // Groups active and enabled now: with none, the walks up the chain are skipped
  // (selectables ask every frame).
  static inline int live_ = 0;
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

template <>
struct ComponentKind<CanvasGroup> {
  static constexpr uint32_t bit = kKindCanvasGroup;
};

}  // namespace engine
