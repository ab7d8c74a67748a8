#pragma once
// A capsule: a cylinder with half-ball ends along one local axis (0 x, 1 y,
// 2 z). The height counts the ends; it never falls below twice the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  // Throws unless 0, 1 or 2.
  void setDirection(int axis);

  Bounds bounds() const override;
  Shape worldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace engine
