#pragma once
// A scene object: a named node of the scene tree with an active flag, one
// transform, its children and its components. Objects are owned by the scene
// (roots) or by their parent; code keeps Handle<SceneObject>, which reads as
// null once the object is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class SceneObject : public Lifetime {
 public:
  // Creates an active object under `parent` (null: a root of the active scene).
  static SceneObject* create(std::string name = "Object", Transform* parent = nullptr);
  // Finds an active object by name, or by a path "root/child/grandchild".
  static SceneObject* find(std::string_view nameOrPath);
  // Deferred: the object (with its children) goes at the end of the frame.
  static void destroy(SceneObject* object, float delaySeconds = 0.f);
  // At once: detached, disabled and unreachable now; its memory is freed at the
  // end of the frame, so this is safe from inside the object's own callbacks.
  static void destroyImmediate(SceneObject* object);

  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  // Swaps in a transform subclass (a UI rect transform), keeping the local placement.
  template <typename T>
  T& useTransform();

  // The object survives scene loads (applies to its root).
  void markSurvivesLoad();
  bool survivesLoad() const;
  int sceneId() const { return sceneId_; }

  template <typename T, typename... Args>
  T* addComponent(Args&&... args);
  // By registered type name; null (and an error logged) when the name is unknown.
  Component* addComponent(std::string_view typeName);

  template <typename T>
  T* getComponent() const;
  template <typename T>
  std::vector<T*> getComponents() const;
  // Pre-order search of this object and its descendants.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object, then its ancestors.
  template <typename T>
  T* getComponentInParent() const;

  // Live components in the order they were added.
  std::vector<Component*> components() const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  SceneObject(std::string name, Engine& engine);

  Component* attach(std::unique_ptr<Component> c);
  void preorder(bool includeInactive, std::vector<const SceneObject*>& out) const;
  void updateActiveInHierarchy();

  Engine& engine_;
  std::string name_;
  std::unique_ptr<Transform> transform_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int sceneId_ = 0;
};

template <typename T>
T& SceneObject::useTransform() {
  static_assert(std::is_base_of_v<Transform, T>);
  if (auto* t = dynamic_cast<T*>(transform_.get())) return *t;
  auto next = std::make_unique<T>(*this);
  next->setLocalPosition(transform_->localPosition());
  next->setLocalRotation(transform_->localRotation());
  next->setLocalScale(transform_->localScale());
  T& ref = *next;
  transform_ = std::move(next);
  Transform::layoutChanged();
  return ref;
}

template <typename T, typename... Args>
T* SceneObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  ComponentHooks::mark<T>(*c);
  return static_cast<T*>(attach(std::move(c)));
}

namespace detail {
// `c` as a T, or null: a bit test for classes with a kind bit, else a dynamic_cast.
template <typename T>
T* componentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (ComponentKind<T>::bit != 0) {
    return (c->kinds() & ComponentKind<T>::bit) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

template <typename T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (c->isAlive())
      if (auto* t = detail::componentAs<T>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->isAlive())
      if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  std::vector<const SceneObject*> nodes;
  preorder(includeInactive, nodes);
  for (auto* n : nodes)
    if (auto* t = n->getComponent<T>()) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<const SceneObject*> nodes;
  preorder(includeInactive, nodes);
  std::vector<T*> out;
  for (auto* n : nodes)
    for (auto* t : n->getComponents<T>()) out.push_back(t);
  return out;
}

template <typename T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
