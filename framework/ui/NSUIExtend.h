#pragma once
// Small operations every board uses: the pop-in that opens a board, the close
// that removes it with its sound, colour and alpha of a whole subtree, and
// component searches.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class Collider;
struct Bounds;
}  // namespace engine

class NSUIExtend {
 public:
  static constexpr const char* CloseSound = "Audio/closeBoard";

  // Activates the object, optionally puts it in front, and scales it from 0.5 to 1 in 0.2 s (back-out ease).
  static void CCShow(engine::Transform* trans, bool setLast);
  // Plays the close sound, then destroys the object at once.
  static void CCClose(engine::Transform* trans);
  // Shrinks the object to nothing in 0.1 s, then destroys it at once; no sound.
  static void CCCloseAnimating(engine::Transform* trans);
  // The colour of every image of the object and its active descendants.
  static void CCSetAllColor(engine::Transform* trans, engine::Color color);
  // The alpha of every UI element of the object and its active descendants.
  static void CCSetAllAlpha(engine::Transform* trans, float alpha);
  // The alpha of every material of every renderer of the object and its active descendants.
  static void CCSet3DAlpha(engine::Transform* trans, float alpha);
  static void CCSetButtonEnable(engine::Button* button, bool enable);
  // Stops the particles of every direct child marked as an effect and destroys it after `duration`.
  static void CCStopFXAndRemoveItAfter(engine::Transform* trans, float duration);
  // Every child, from the last to the first, at the end of the frame.
  static void CCRemoveAllChildren(engine::Transform* trans);
  static engine::Bounds ccBounds(const engine::Collider* collider);

  // The component's own T, else that of the nearest ancestor; null when none.
  template <class T>
  static T* CCFindInParents(const engine::Component* component) {
    if (!component) return nullptr;
    return component->object().getComponentInParent<T>();
  }
  // The first T of the object and all its descendants, inactive ones included.
  template <class T>
  static T* GetAnyComponent(const engine::Component* component) {
    if (!component) return nullptr;
    return component->object().getComponentInChildren<T>(true);
  }
  // The first T of the object and its active descendants whose object is named `name`.
  template <class T>
  static T* GetComponentInChildren(const engine::Component* component, const std::string& name) {
    if (!component) return nullptr;
    for (T* t : component->object().getComponentsInChildren<T>(false))
      if (t->object().name() == name) return t;
    return nullptr;
  }
};
