#pragma once
// Surface behaviour of a collider in contacts. Two touching colliders use the
// average of their bounciness and of their friction.
namespace engine {

struct PhysicsMaterial {
  float bounciness = 0.f;        // 0 keeps no normal speed, 1 keeps all of it
  float dynamicFriction = 0.6f;  // tangential impulse per unit of normal impulse while sliding
  float staticFriction = 0.6f;
};

}  // namespace engine
