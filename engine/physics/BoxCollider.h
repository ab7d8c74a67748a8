#pragma once
// A box turned with its object: size in local space. Grounds, walls and other
// static surfaces use it.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  // Throws when an edge is negative.
  void setSize(Vector3 s);

  Bounds bounds() const override;
  Shape worldShape() const override;

 private:
  Vector3 size_{1.f, 1.f, 1.f};
};

}  // namespace engine
