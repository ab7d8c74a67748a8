#pragma once
// A ball-shaped collider: centre and radius in local space (the radius grows
// with the largest axis of the object's scale).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Throws when the radius is negative.
  void setRadius(float r);

  Bounds bounds() const override;
  Shape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
