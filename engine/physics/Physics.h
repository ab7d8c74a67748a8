#pragma once
// The physics step: run once after each fixed step of the engine while any
// body or collider is enabled. It moves the bodies, pushes overlapping solid
// colliders apart (bounce and friction from their materials) and reports
// touches to the ContactListener components of the objects involved.
// Pairs are tested when at least one side has a body; two boxes are never
// tested against each other (nothing here needs it).
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

namespace engine {

class Collider;
class RigidBody;

class Physics {
 public:
  static Vector3 gravity();
  static void setGravity(Vector3 g);

  // Casts against every enabled collider; the nearest hit wins.
  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

  // One step of dt seconds; the engine's fixed-step hook calls this.
  static void simulate(float dt);

  // Used by the components as they are enabled and disabled.
  static void add(RigidBody* body);
  static void remove(RigidBody* body);
  static void add(Collider* collider);
  static void remove(Collider* collider);
};

}  // namespace engine
