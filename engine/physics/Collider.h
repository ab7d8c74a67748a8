#pragma once
// Base of the collider shapes: trigger flag, surface material, world bounds and
// ray casts. Colliders on an object with a RigidBody (on it or a parent) move
// with that body; others stay put.
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Ray.h"

namespace engine {

class RigidBody;

class Collider : public Component {
 public:
  // World-space form of a shape, for the contact tests.
  struct Shape {
    enum class Kind { Capsule, Box } kind = Kind::Capsule;
    // Capsule (a sphere is one with a == b): the segment a-b and the radius.
    Vector3 a, b;
    float radius = 0.f;
    // Box: centre, rotation and half extents.
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
  };

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on) { isTrigger_ = on; }
  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(const PhysicsMaterial& m) { material_ = m; }
  // Offset of the shape in the object's local space.
  Vector3 center() const { return center_; }
  void setCenter(Vector3 c) { center_ = c; }

  // The body that moves this collider: on the object or its nearest ancestor.
  RigidBody* attachedRigidBody() const;

  virtual Bounds bounds() const = 0;
  virtual Shape worldShape() const = 0;
  // The first surface point along the ray within maxDistance; a ray starting
  // inside the shape finds nothing.
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool isTrigger_ = false;
  PhysicsMaterial material_;
  Vector3 center_;
};

}  // namespace engine
