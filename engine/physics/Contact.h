#pragma once
// A touch between two colliders as seen from one of them, and the interface a
// component implements to hear about the touches of its object's colliders.
#include "engine/core/Vector3.h"

namespace engine {

class Collider;

struct Contact {
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  Vector3 point;             // where the two touch
  Vector3 normal;            // from the other collider towards this one
  float separation = 0.f;    // negative: depth of overlap
  Vector3 relativeVelocity;  // this body's velocity minus the other's, before the contact was resolved
};

// Touches are reported after each physics step: enter on the first step two
// colliders overlap, stay on every later step while they still do. Triggers
// are reported too (they never push bodies apart).
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void onContactEnter(const Contact& contact) { (void)contact; }
  virtual void onContactStay(const Contact& contact) { (void)contact; }
};

}  // namespace engine
