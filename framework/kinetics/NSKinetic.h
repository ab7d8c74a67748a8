#pragma once
// A ball moved along closed-form paths instead of by the physics step: a kick
// sets a start velocity, the ball flies under gravity and a deceleration
// proportional to its start velocity (k = the body's drag), bounces on an object
// named "ground", rolls with a stronger deceleration and stops. Target solvers
// find the kick that reaches a point, an apex or a ground point in a given time.
// Needs a RigidBody and a Collider on its object (added when missing).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"

class NSKinetic : public engine::Component, public engine::ContactListener {
 public:
  using Vector3 = engine::Vector3;

  // A point on a path and its time from the kick.
  struct TimePoint {
    Vector3 point;
    float duration = 0.f;
    static TimePoint zero() { return {}; }
    // "[TimePoint::point=(x, y, z),duration=d]"
    std::string toString() const;
  };

  // Subscribers are called in the order they subscribed.
  class OnKinetic {
   public:
    using Fn = std::function<void(NSKinetic&)>;
    int add(Fn fn);
    void remove(int id);
    void invoke(NSKinetic& kinetic) const;
    size_t size() const { return subscribers_.size(); }

   private:
    std::vector<std::pair<int, Fn>> subscribers_;
    int nextId_ = 1;
  };

  engine::RigidBody* rigidbody_ = nullptr;
  engine::Collider* collider_ = nullptr;
  float radius = 0.f;
  OnKinetic onBounce, OnNotGroundTriggerEnter, onStill, onStillToMoving, onVelocitySet;
  TimePoint highPoint;
  TimePoint groundPoint;
  bool useGravity = false;
  bool still = true;
  bool isKinematic = false;
  bool useKinetic = false;
  bool useRigiboady = false;
  bool isUpdateExe = false;
  bool flying = false;
  float timeElapsed = 0.f;
  float timeElapsedOnVelocitySet = 0.f;
  float airDownDrag = 0.1f;
  float groundDownDrag = 0.45f;
  float curveMagnitude = 0.f;
  float curveMagnitudenVelocitySet = 0.f;
  float timeScale = 1.f;
  TimePoint lastTarget;

  Vector3 velocity() const { return velocity_; }
  // Starts a new path from the current position. Ignored while the component
  // is disabled or its object inactive; a velocity that is not finite is refused.
  void setVelocity(Vector3 w);

  // Target solvers. Input they cannot solve is logged and leaves the ball as it was.
  void setVelocityAir(Vector3 targetPoint, float highPointY);
  void setVelocityAir(TimePoint targetTimePoint);
  void setVelocityAir(Vector3 highPointTarget);
  void setVelocityAirWithDrag(Vector3 targetPoint, float highPointY, float drag);
  void setVelocityAirWithDrag(TimePoint targetTimePoint, float drag);
  void setVelocityAirWithDrag(Vector3 highPointTarget, float drag);
  void setVelocityGround(TimePoint groundTimePoint, float vY);
  void setVelocityGround(Vector3 targetPos, float targetVelocityMagnitude, float vY);
  void outputHighTimePoint(Vector3 startVelocity, float heightToGround, float& highPointY,
                           float& timeToHighPointY) const;

  // Position on the current path `time` seconds after it started.
  Vector3 getPositionByTime(float time) const;
  TimePoint getAfterHighTimePointByAxisY(float axisY) const;
  TimePoint getBeforeHighTimePointByAxisY(float axisY) const;
  // Always throws std::logic_error.
  TimePoint getTimePointByDisplacement(float d) const;

  void SetFlyingPoints();
  void SetGroundPoints();

  // Drags above 0.5 are cut to 0.5.
  void resetDrag(float drag);
  void resetDragAir();
  void resetDragGound();

  void stop();
  void startKinetic();
  void stopKinetic();
  // Hand the ball to the model (body kinematic, collider a trigger) or to the physics step.
  void setRigiboadyFlase();
  void setRigiboadytrue();
  void setRigidbodyVelocity();

  void GroundChecking(bool isCollider);

  // Current deceleration factor (the body's drag).
  float k() const;

 protected:
  void awake() override;
  void update() override;
  void onContactEnter(const engine::Contact& contact) override;
  void onContactStay(const engine::Contact& contact) override;

 private:
  void _setVelocity(Vector3 w);
  // Speed that covers `distance` in `time` under the model's deceleration.
  static float coverSpeed(float distance, float time, float k);
  // Logs and answers false when a solver's result is not usable.
  bool acceptLaunch(const char* solver, Vector3 v, float time, float k) const;

  bool isSlowAcceleration_ = true;
  Vector3 outsetStartVelocity_;
  bool setFromInner_ = false;
  Vector3 velocity_;
  Vector3 startVelocity_;
  Vector3 startPosition_;
  Vector3 lastPosition_;
};
