#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// its parent, and the ordered list of children (sibling order is draw order
// under a canvas). Every scene object has exactly one, owned by the object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ChangeMark.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  virtual ~Transform() = default;

  SceneObject& object() const { return owner_; }
  // Cheap kind test for subclasses (the UI's rect transform), so hot paths need no dynamic_cast.
  virtual bool isRectTransform() const { return false; }

  // Hierarchy.
  Transform* parent() const;
  // Moves this object under `parent` (null: to the scene's roots). With
  // worldPositionStays the world placement is kept, else the local one.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* child(int index) const;
  std::vector<Transform*> children() const;
  // A child by name, or a path of names separated by "/".
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform* other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  // Local placement.
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    ChangeMark::assign(localPosition_, p);
    changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) {
    ChangeMark::assign(localRotation_, q.normalized());
    changed();
  }
  // Read back from the rotation, each angle in 0..360.
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    ChangeMark::assign(localScale_, s);
    changed();
  }

  // World placement.
  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  // Product of the scales up the chain (exact while no parent is rotated against a non-uniform scale).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const { return Quaternion::inverse(rotation()) * world; }
  Vector3 transformVector(Vector3 local) const;

  void translate(Vector3 delta, bool worldSpace = false);
  // Rotates by Euler angles in local space.
  void rotate(Vector3 degrees);

  // Counts the changes that may change a UI rectangle's size or the canvas it is
  // drawn on: a new parent, a swapped-in transform, the screen size, rectangle
  // geometry and canvas settings. What caches a layout checks it again only when
  // the count moved.
  static uint64_t layoutRevision() { return layoutRevision_; }
  static void layoutChanged() { ++layoutRevision_; }

 protected:
  // Hooks for subclasses that keep layout (rect transforms): the local placement
  // changed; the parent changed (which may change the size too).
  virtual void changed() {}
  virtual void parentChanged() { changed(); }

 private:
  SceneObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1.f, 1.f, 1.f};
  static inline uint64_t layoutRevision_ = 0;
};

}  // namespace engine
