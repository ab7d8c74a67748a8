/*
 * Moves a ball by evaluating a parabola from the start of its current path. A solver finds a start
 * velocity and hands it to setVelocity(), which resets the since-kick counters and lets
 * _setVelocity() begin the path and predict its high and ground points. update() samples that
 * path, and ground contacts begin further paths for bounces and rolling. They all share the drag
 * stored on the body, so it must be set before a path begins.
 */
#include "framework/kinetics/NSKinetic.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using engine::Log;
using engine::Vector3;

namespace {
bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float gravityY() { return engine::Physics::gravity().y; }
}  // namespace

// --- TimePoint and OnKinetic ---

std::string NSKinetic::TimePoint::toString() const {
  return fmt::format("[TimePoint::point=({:.1f}, {:.1f}, {:.1f}),duration={}]", point.x, point.y, point.z, duration);
}

int NSKinetic::OnKinetic::add(Fn fn) {
  subscribers_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void NSKinetic::OnKinetic::remove(int id) {
  subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(), [&](auto& s) { return s.first == id; }),
                     subscribers_.end());
}

// A subscriber removed during the pass is still called in it, and one added during it waits for
// the next event.
void NSKinetic::OnKinetic::invoke(NSKinetic& kinetic) const {
  auto copy = subscribers_;  // a subscriber may unsubscribe while called
  for (auto& s : copy)
    if (s.second) s.second(kinetic);
}

// --- set-up ---

void NSKinetic::awake() {
  rigidbody_ = object().getComponent<engine::RigidBody>();
  if (!rigidbody_) rigidbody_ = object().addComponent<engine::RigidBody>();
  collider_ = object().getComponent<engine::Collider>();
  if (!collider_) collider_ = object().addComponent<engine::SphereCollider>();
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider_)) {
    // Only the x scale counts, so even scaling is assumed: radius 0.5 at scale 0.22 gives 0.11.
    radius = sphere->radius() * transform().localScale().x;
  } else {
    radius = collider_->bounds().extents.x;
  }
}

float NSKinetic::k() const { return rigidbody_ ? rigidbody_->drag() : 0.f; }

// --- motion model ---

Vector3 NSKinetic::getPositionByTime(float time) const {
  const float kk = k();
  // The deceleration is k times a start velocity, not the current one, and so is constant along a
  // path. With k = 0.45, a start speed of 9 covers 18 - 8.1 = 9.9 in 2 seconds. When
  // isSlowAcceleration_ is false the kick's velocity is used, which keeps the deceleration
  // unchanged across bounces.
  Vector3 d = (isSlowAcceleration_ ? startVelocity_ : outsetStartVelocity_) * -kk;
  const Vector3& v = startVelocity_;
  const Vector3& p = startPosition_;
  Vector3 q;
  q.x = p.x + v.x * time + 0.5f * d.x * time * time;
  q.z = p.z + v.z * time + 0.5f * d.z * time * time;
  q.y = useGravity ? p.y + v.y * time + 0.5f * (gravityY() + d.y) * time * time : p.y;
  return q;
}

void NSKinetic::setVelocity(Vector3 w) {
  if (!isActiveAndEnabled()) return;
  if (!finite(w)) {
    Log::error("NSKinetic::setVelocity: refused a velocity that is not finite ({}, {}, {})", w.x, w.y, w.z);
    setFromInner_ = false;
    return;
  }
  timeElapsedOnVelocitySet = 0.f;
  curveMagnitudenVelocitySet = 0.f;
  outsetStartVelocity_ = w;
  isSlowAcceleration_ = true;
  _setVelocity(w);
  // A solver has already stored its target; a direct call takes the predicted ground point. The
  // flag is cleared before onVelocitySet, so a kick made by a subscriber counts as direct.
  if (!setFromInner_) lastTarget = groundPoint;
  setFromInner_ = false;
  onVelocitySet.invoke(*this);
}

// Restarts the path at the current position but keeps the since-kick counters. With no vertical
// speed the ball flies only if it is above its radius; otherwise it is set down at y = radius and
// rolls. onStillToMoving comes last, when the new points are ready.
void NSKinetic::_setVelocity(Vector3 w) {
  bool wasStill = still;
  velocity_ = startVelocity_ = w;
  still = false;
  Vector3 pos = transform().position();
  if (w.y != 0.f) {
    useGravity = true;
  } else {
    useGravity = pos.y > radius;
    if (!useGravity) {
      pos.y = radius;
      transform().setPosition(pos);
    }
  }
  startPosition_ = lastPosition_ = pos;
  timeElapsed = 0.f;
  curveMagnitude = 0.f;
  if (useGravity)
    SetFlyingPoints();
  else
    SetGroundPoints();
  if (wasStill) onStillToMoving.invoke(*this);
}

void NSKinetic::SetFlyingPoints() {
  const float y0 = transform().position().y;
  const Vector3 v = velocity_;
  const float a = gravityY() - k() * v.y;
  float T;
  if (v.y < 0.f) {
    // Positive root of y0 = |v| * T + c * T * T, where y = 0 is the ground. Falling from 10 at
    // speed 5 with gravity -10 and no drag, T = (15 - 5) / 10 = 1.
    float c = std::fabs(a / 2.f);
    highPoint = {transform().position(), 0.f};
    T = std::fabs((std::sqrt(std::fabs(y0) * 4.f * c + v.y * v.y) - std::fabs(v.y)) / (2.f * c));
  } else {
    float c = std::fabs(a);
    // Rise to H, then fall to 0: with gravity -10, no drag, y0 = 0 and v.y = 10, H is 5, t1 is 1
    // and T is 2.
    float H = y0 + v.y * v.y / (2.f * c);
    float t1 = std::sqrt(2.f * (H - y0) / c);
    highPoint = {getPositionByTime(t1), t1};
    T = t1 + std::sqrt(2.f * H / c);
  }
  groundPoint = {getPositionByTime(T), T};
}

void NSKinetic::SetGroundPoints() {
  const Vector3 v = velocity_;
  const float kk = k();
  // The ball stops after 1/k seconds whatever its speed, 2.22 for k = 0.45, so either horizontal
  // component serves and z is used when x is zero. Zero speed or drag gives T = 0 and leaves both
  // points at the start.
  float q = v.x != 0.f ? kk * v.x : kk * v.z;
  float T = q == 0.f ? 0.f : std::fabs(v.x != 0.f ? v.x : v.z) / std::fabs(q);
  highPoint = {getPositionByTime(T / 2.f), T / 2.f};
  groundPoint = {getPositionByTime(T), T};
}

void NSKinetic::update() {
  if (!useKinetic || still || isKinematic) return;
  const float dt = engine::Time::deltaTime() * timeScale;
  // A frame that adds no time (paused game) has no speed to measure.
  if (!(dt > 0.f)) return;
  isUpdateExe = true;
  timeElapsed += dt;
  timeElapsedOnVelocitySet += dt;
  Vector3 q = getPositionByTime(timeElapsed);
  Vector3 s = q - lastPosition_;
  float step = s.magnitude();
  curveMagnitude += step;
  curveMagnitudenVelocitySet += step;
  // This is the average over the frame; bounces and the rest test work from it.
  velocity_ = s / dt;
  Vector3 axis = Vector3::cross(s.normalized(), Vector3::down());
  // Straight vertical travel has no axis and gives no spin. With radius 0.11, a step of 0.02 turns
  // the ball about 10.4 degrees, while 0.05 would give 26 and is held to 16.
  if (axis.sqrMagnitude() > 0.f && radius > 0.f) {
    float degrees = std::min(step / (radius * 6.2831855f) * 360.f, 16.f);
    transform().setRotation(engine::Quaternion::angleAxis(degrees, axis) * transform().rotation());
  }
  transform().setPosition(q);
  lastPosition_ = q;
  // Rest is a speed under about 0.32, tested only without gravity because the top of a flight can
  // be as slow. The state is set before onStill, so a subscriber can kick again at once.
  if (!useGravity && velocity_.sqrMagnitude() < 0.1f) {
    still = true;
    flying = false;
    onStill.invoke(*this);
  }
  isUpdateExe = false;
}

// --- contacts ---

void NSKinetic::onContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.otherCollider;
  if (other->object().name() != "ground") {
    OnNotGroundTriggerEnter.invoke(*this);
    return;
  }
  if (other->isTrigger() || still || isKinematic || velocity_ == Vector3::zero()) return;
  Vector3 origin = transform().position();
  if (origin.y < 0.f && flying) origin.y = 0.f;
  // The ball may already have sunk into the surface, so the ray starts 8 radii back along its
  // travel and is 16 long: 0.88 and 1.76 for radius 0.11.
  origin -= velocity_.normalized() * radius * 8.f;
  if (origin.y < 0.2f) origin.y = 0.2f;
  engine::RaycastHit hit;
  if (!other->raycast({origin, velocity_}, hit, radius * 16.f)) return;
  // The first touchdown replaces the kick's drag. This must precede _setVelocity(), which predicts
  // its points from the current drag.
  if (flying) {
    resetDragAir();
    flying = false;
  }
  // Turning -v half a turn about the normal mirrors v at the surface.
  Vector3 bounced = engine::Quaternion::angleAxis(-180.f, hit.normal) * (-velocity_);
  const engine::PhysicsMaterial& m = collider_->material();
  // On level ground (3, -4, 0) mirrors to (3, 4, 0); friction 0.2 and bounciness 0.5 then leave
  // (2.4, 2, 0). Friction is skipped for a kick timed to reach its target across bounces.
  float keep = isSlowAcceleration_ ? 1.f - m.dynamicFriction : 1.f;
  bounced.x *= keep;
  bounced.z *= keep;
  bounced.y *= m.bounciness;
  _setVelocity(bounced);
  if (useGravity) GroundChecking(true);
  onBounce.invoke(*this);
}

// Catches hops too small to break contact, for which no new enter event comes.
void NSKinetic::onContactStay(const engine::Contact& contact) {
  engine::Collider* other = contact.otherCollider;
  if (other->isTrigger() || other->object().name() != "ground" || still || isKinematic) return;
  GroundChecking(false);
}

void NSKinetic::GroundChecking(bool isCollider) {
  Vector3 pos = transform().position();
  // A sunken ball that is not rising starts to roll. Height and drag are set first, so that
  // _setVelocity() finds it at y = radius, turns gravity off and predicts the stop with ground
  // drag.
  if (pos.y < radius && velocity_.y <= 0.f && useGravity) {
    pos.y = radius;
    transform().setPosition(pos);
    resetDragGound();
    _setVelocity({velocity_.x, 0.f, velocity_.z});
    if (!isCollider) onBounce.invoke(*this);
  }
}

// --- target solvers ---

float NSKinetic::coverSpeed(float distance, float time, float k) { return distance / (time - 0.5f * k * time * time); }

bool NSKinetic::acceptLaunch(const char* solver, Vector3 v, float time, float k) const {
  // Near T = 2/k the deceleration undoes the travel: the speed needed grows
  // without bound (and is infinite or NaN at the point itself).
  bool degenerateTime = std::fabs(1.f - 0.5f * k * time) < 1e-4f;
  if (finite(v) && std::isfinite(time) && !degenerateTime) return true;
  // Flight times where the deceleration cancels the travel (T = 2/k), zero
  // rises and targets the model cannot reach give no finite launch.
  Log::error(
      "NSKinetic::{}: no finite launch for this target (velocity ({}, {}, {}), time {}), now return, do nothing.",
      solver, v.x, v.y, v.z, time);
  return false;
}

void NSKinetic::setVelocityAir(Vector3 targetPoint, float highPointY) {
  if (!isActiveAndEnabled()) return;
  flying = true;
  const Vector3 p0 = transform().position();
  if (highPointY <= radius) {
    Log::error(
        "CCkinetic::setVelocityByTargetAndYPos: you can't set highPointY({}) < radius({}),using setVelocityGround "
        "instead. now return, do nothing.",
        highPointY, radius);
    return;
  }
  if (targetPoint.y > highPointY) {
    Log::error(
        "CCkinetic::setVelocityByTargetAndYPos: you can't set highPointY({}) < targetPoint.y({}),using "
        "setVelocityGround instead. now return, do nothing.",
        highPointY, targetPoint.y);
    return;
  }
  if (highPointY < p0.y) {
    Log::error("TODO::highPointY < startPos.y");
    return;
  }
  const float kk = k(), gy = gravityY();
  const float h = highPointY - p0.y;
  // Positive root of vy * vy = 2 * h * (|g| + k * vy), the condition for an apex h above the
  // start. Gravity -10, no drag and h = 5 give vy = 10.
  const float vy = h * kk + std::sqrt(h * h * kk * kk - 2.f * gy * h);
  const float A = std::fabs(gy - vy * kk);
  // Rise time plus the fall to the target's height, 1 + 1 = 2 in that example for a level target.
  // The horizontal speeds are chosen to arrive at that moment.
  const float T = std::sqrt(2.f * h / A) + std::sqrt(2.f * (highPointY - targetPoint.y) / A);
  Vector3 v{coverSpeed(targetPoint.x - p0.x, T, kk), vy, coverSpeed(targetPoint.z - p0.z, T, kk)};
  if (!acceptLaunch("setVelocityAir", v, T, kk)) return;
  lastTarget = {targetPoint, T};
  setFromInner_ = true;
  setVelocity(v);
}

void NSKinetic::setVelocityAir(TimePoint targetTimePoint) {
  const float T = targetTimePoint.duration;
  if (T <= 0.f) {
    Log::error(
        "CCkinetic::setVelocityByTarget: you can't set targetTimePoint.duration({}) <= 0 now return, do nothing.", T);
    return;
  }
  const Vector3 p0 = transform().position();
  const Vector3 P = targetTimePoint.point;
  const float kk = k(), gy = gravityY();
  // Solves dy = vy * T + (g - k * vy) * T * T / 2 for vy. A level target after 2 seconds with
  // gravity -10 and no drag gives -40 / -4 = 10.
  const float vy = (T * T * gy - 2.f * (P.y - p0.y)) / (T * T * kk - 2.f * T);
  Vector3 v{coverSpeed(P.x - p0.x, T, kk), vy, coverSpeed(P.z - p0.z, T, kk)};
  if (!acceptLaunch("setVelocityAir", v, T, kk)) return;
  flying = true;
  lastTarget = targetTimePoint;
  setFromInner_ = true;
  setVelocity(v);
}

void NSKinetic::setVelocityAir(Vector3 highPointTarget) {
  const Vector3 p0 = transform().position();
  const Vector3 Q = highPointTarget;
  const float kk = k(), gy = gravityY();
  const float h = Q.y - p0.y;
  const float vy = h * kk + std::sqrt(h * h * kk * kk - 2.f * gy * h);
  const float a = gy - vy * kk;
  // An apex level with the start gives t1 = 0; coverSpeed() then divides by zero and
  // acceptLaunch() refuses the result.
  const float t1 = -vy / a;
  const float vx = coverSpeed(Q.x - p0.x, t1, kk);
  const float vz = coverSpeed(Q.z - p0.z, t1, kk);
  const float t2 = std::sqrt(2.f * Q.y / std::fabs(a));
  const float T = t1 + t2;
  // The point where the ball comes down to y = 0 becomes lastTarget, not the requested apex.
  Vector3 landing{p0.x + vx * T - 0.5f * kk * vx * T * T, 0.f, p0.z + vz * T - 0.5f * kk * vz * T * T};
  Vector3 v{vx, vy, vz};
  if (!acceptLaunch("setVelocityAir", v, t1, kk)) return;
  if (!std::isfinite(T) || !finite(landing)) {
    // An apex below the ground has no fall back to it.
    Log::error("NSKinetic::setVelocityAir: the high point ({}, {}, {}) gives no landing, now return, do nothing.", Q.x,
               Q.y, Q.z);
    return;
  }
  flying = true;
  lastTarget = {landing, T};
  setFromInner_ = true;
  setVelocity(v);
}

// The drag goes in first because the solver reads it through k().
void NSKinetic::setVelocityAirWithDrag(Vector3 targetPoint, float highPointY, float drag) {
  resetDrag(drag);
  setVelocityAir(targetPoint, highPointY);
}

void NSKinetic::setVelocityAirWithDrag(TimePoint targetTimePoint, float drag) {
  resetDrag(drag);
  setVelocityAir(targetTimePoint);
}

void NSKinetic::setVelocityAirWithDrag(Vector3 highPointTarget, float drag) {
  resetDrag(drag);
  setVelocityAir(highPointTarget);
}

void NSKinetic::setVelocityGround(TimePoint groundTimePoint, float vY) {
  const float T = groundTimePoint.duration;
  if (!(T > 0.f)) {
    Log::error("NSKinetic::setVelocityGround: you can't set groundTimePoint.duration({}) <= 0 now return, do nothing.",
               T);
    return;
  }
  const Vector3 p0 = transform().position();
  const Vector3 P = groundTimePoint.point;
  // Taken from the field, not k(), because the body gets the ground drag only after the launch is
  // accepted.
  const float kk = groundDownDrag;
  Vector3 v{coverSpeed(P.x - p0.x, T, kk), vY, coverSpeed(P.z - p0.z, T, kk)};
  if (!acceptLaunch("setVelocityGround", v, T, kk)) return;
  flying = false;
  resetDragGound();
  lastTarget = groundTimePoint;
  setFromInner_ = true;
  setVelocity(v);
  // A hop landing before T needs bounces to arrive, so they must keep the kick's deceleration and
  // lose no speed to friction. This has to follow setVelocity(), which sets the flag to true and
  // computes groundPoint.
  if (vY > 0.f && T > groundPoint.duration) isSlowAcceleration_ = false;
}

void NSKinetic::setVelocityGround(Vector3 targetPos, float targetVelocityMagnitude, float vY) {
  const Vector3 p0 = transform().position();
  const float kk = groundDownDrag;
  Vector3 offset{targetPos.x - p0.x, 0.f, targetPos.z - p0.z};
  const float D = offset.magnitude();
  const float vT = targetVelocityMagnitude;
  // Combines D = s0 * T - k * s0 * T * T / 2 with vT = s0 - k * s0 * T. For k = 0.45, D = 10 and
  // vT = 6, s0 is 4.5 + 7.5 = 12 and T is 6 / 5.4 = 1.11.
  const float s0 = kk * D + std::sqrt(kk * kk * D * D + vT * vT);
  const float T = (s0 - vT) / (kk * s0);
  Vector3 v = offset.normalized() * s0;
  v.y = vY;
  // Passing k as 0 skips the T = 2/k test, since this T cannot exceed 1/k when vT is not negative.
  if (!acceptLaunch("setVelocityGround", v, T, 0.f)) return;
  flying = false;
  resetDragGound();
  lastTarget = {targetPos, T};
  setFromInner_ = true;
  setVelocity(v);
  if (vY > 0.f && T > groundPoint.duration) isSlowAcceleration_ = false;
}

void NSKinetic::outputHighTimePoint(Vector3 startVelocity, float heightToGround, float& highPointY,
                                    float& timeToHighPointY) const {
  const float A = std::fabs(gravityY() - k() * startVelocity.y);
  highPointY = startVelocity.y * startVelocity.y / (2.f * A) + heightToGround;
  timeToHighPointY = std::sqrt(2.f * (highPointY - heightToGround) / A);
}

// --- time points ---

NSKinetic::TimePoint NSKinetic::getAfterHighTimePointByAxisY(float axisY) const {
  if (axisY >= highPoint.point.y) return highPoint;
  if (axisY <= 0.f) return groundPoint;
  const float ay = gravityY() - k() * (isSlowAcceleration_ ? startVelocity_ : outsetStartVelocity_).y;
  // Timed as a fall from rest at the apex: with the apex 5 high at 1 second and acceleration -10,
  // height 3.75 is passed at 1 + 0.5 = 1.5 seconds.
  float t = highPoint.duration + std::sqrt((highPoint.point.y - axisY) * -2.f / ay);
  return {getPositionByTime(t), t};
}

NSKinetic::TimePoint NSKinetic::getBeforeHighTimePointByAxisY(float axisY) const {
  if (axisY >= highPoint.point.y) return highPoint;
  if (axisY <= startPosition_.y) return {startPosition_, 0.f};
  const float ay = gravityY() - k() * (isSlowAcceleration_ ? startVelocity_ : outsetStartVelocity_).y;
  // The rise mirrors the fall about the apex, so the height is passed the same
  // time before the apex as after it (the start speed is not zero: timing the
  // rise as a fall from the start point would miss the height).
  float t = highPoint.duration - std::sqrt((highPoint.point.y - axisY) * -2.f / ay);
  return {getPositionByTime(t), t};
}

NSKinetic::TimePoint NSKinetic::getTimePointByDisplacement(float) const {
  throw std::logic_error("NSKinetic::getTimePointByDisplacement: not implemented");
}

// --- drag and hand-over ---

void NSKinetic::resetDrag(float drag) {
  if (drag > 0.5f) {
    Log::warning("Drag > 0.5f");
    drag = 0.5f;
  }
  rigidbody_->setDrag(drag);
}

void NSKinetic::resetDragAir() { rigidbody_->setDrag(airDownDrag); }

void NSKinetic::resetDragGound() { rigidbody_->setDrag(groundDownDrag); }

// Also replaces lastTarget and raises onVelocitySet, but not onStill. still is set afterwards
// because _setVelocity() clears it; a ball stopped in the air hangs there, as update() skips it.
void NSKinetic::stop() {
  setVelocity(Vector3::zero());
  still = true;
  flying = false;
}

// The old path resumes at its stored time, so a ball moved in the meantime needs a new velocity to
// go on from where it is.
void NSKinetic::startKinetic() {
  if (rigidbody_->useGravity()) setRigiboadyFlase();
  useKinetic = true;
  useRigiboady = false;
}

void NSKinetic::stopKinetic() {
  useKinetic = false;
  flying = false;
}

// Kinematic and trigger settings keep the physics step from moving the ball, leaving bounces to
// the contact handlers.
void NSKinetic::setRigiboadyFlase() {
  useRigiboady = false;
  rigidbody_->setKinematic(true);
  rigidbody_->setUseGravity(false);
  rigidbody_->setMass(1.f);
  rigidbody_->setDrag(0.3f);
  rigidbody_->setAngularDrag(0.f);
  collider_->setTrigger(true);
}

void NSKinetic::setRigiboadytrue() {
  // Stops update() from overwriting the positions the physics step produces.
  useKinetic = false;
  useRigiboady = true;
  flying = false;
  rigidbody_->setKinematic(false);
  rigidbody_->setUseGravity(true);
  rigidbody_->setMass(0.5f);
  rigidbody_->setDrag(0.5f);
  rigidbody_->setAngularDrag(0.05f);
  collider_->setTrigger(false);
}

void NSKinetic::setRigidbodyVelocity() { rigidbody_->setVelocity((-velocity_).normalized() * 2.f); }
