/*
 * Checks a body's motion settings and moves it by one step. The setters refuse NaN and infinite
 * values before storing anything, so a rejected call leaves the old value in place. The body
 * registers with Physics when enabled and withdraws when disabled.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {
bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void RigidBody::setMass(float mass) {
  // The negated comparison also catches NaN, for which mass > 0 is false.
  if (!(mass > 0.f) || !std::isfinite(mass)) throw std::invalid_argument("RigidBody::setMass: the mass must be > 0");
  mass_ = mass;
}

void RigidBody::setDrag(float drag) {
  if (!(drag >= 0.f) || !std::isfinite(drag)) throw std::invalid_argument("RigidBody::setDrag: the drag must be >= 0");
  drag_ = drag;
}

void RigidBody::setAngularDrag(float angularDrag) {
  if (!(angularDrag >= 0.f) || !std::isfinite(angularDrag))
    throw std::invalid_argument("RigidBody::setAngularDrag: the angular drag must be >= 0");
  angularDrag_ = angularDrag;
}

void RigidBody::setKinematic(bool on) { isKinematic_ = on; }

void RigidBody::setVelocity(Vector3 v) {
  // A NaN velocity would spread to the transform and every contact after it.
  if (!finite(v)) throw std::invalid_argument("RigidBody::setVelocity: the velocity must be finite");
  velocity_ = v;
}

void RigidBody::setAngularVelocity(Vector3 w) {
  if (!finite(w)) throw std::invalid_argument("RigidBody::setAngularVelocity: the angular velocity must be finite");
  angularVelocity_ = w;
}

void RigidBody::integrate(float dt) {
  if (isKinematic_ || !(dt > 0.f)) return;
  // Velocity changes before position: from rest without drag, gravity -10 and dt 0.1 give velocity
  // -1 and a move of -0.1 in the same step.
  if (useGravity_) velocity_ += Physics::gravity() * dt;
  // The floor of zero keeps strong drag from reversing the motion: drag 30 with dt 0.05 would give
  // a factor of -0.5.
  velocity_ *= std::max(0.f, 1.f - drag_ * dt);
  angularVelocity_ *= std::max(0.f, 1.f - angularDrag_ * dt);
  Transform& t = transform();
  t.setPosition(t.position() + velocity_ * dt);
  float speed = angularVelocity_.magnitude();
  // The factor 57.29578 turns radians into degrees. Without any spin there is no axis to turn
  // about, hence the speed test.
  if (speed > 0.f) t.setRotation(Quaternion::angleAxis(speed * dt * 57.29578f, angularVelocity_) * t.rotation());
}

void RigidBody::onEnable() { Physics::add(this); }

void RigidBody::onDisable() { Physics::remove(this); }

}  // namespace engine
