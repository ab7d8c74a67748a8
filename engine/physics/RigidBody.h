#pragma once
// A body moved by the physics step: gravity, linear and angular drag, velocity,
// and contact responses against other colliders. A kinematic body is moved only
// by code and pushes without being pushed.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class RigidBody : public Component {
 public:
  float mass() const { return mass_; }
  // Throws when the mass is not > 0.
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on) { useGravity_ = on; }
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);

  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 v);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vector3 w);

  // One step of motion (gravity, drag, then moving the transform); the physics
  // step calls it before contacts are resolved.
  void integrate(float dt);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace engine
