#pragma once
// A ray (origin and direction) and what a ray cast found.
#include "engine/core/Vector3.h"

namespace engine {

class Collider;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // need not be unit length; casts normalise it

  Vector3 getPoint(float distance) const { return origin + direction.normalized() * distance; }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // outward surface normal at the point
  float distance = 0.f;
  Collider* collider = nullptr;
};

}  // namespace engine
