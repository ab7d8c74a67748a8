/*
 * Turns sphere, capsule and box colliders into world-space shapes and derives their bounds and ray
 * hits from those. Each shape is computed from the transform when asked for and is not cached, so
 * a moved or scaled object needs no notice here. A sphere is delivered as a capsule whose ends
 * coincide, which leaves two kinds for the ray and contact code to handle. Enabling a collider
 * enters it in the Physics list, and disabling it takes it out.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

// Starts at the collider's own object and climbs to the root. A disabled body is passed over, so
// an enabled one further up can still be found.
RigidBody* Collider::attachedRigidBody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->object().getComponent<RigidBody>())
      if (body->isActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::onEnable() { Physics::add(this); }

void Collider::onDisable() { Physics::remove(this); }

bool Collider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // With a unit direction, t is a world distance and can be compared with maxDistance.
  Vector3 dir = ray.direction.normalized();
  // The negated test also turns away a NaN distance.
  if (dir.sqrMagnitude() == 0.f || !(maxDistance >= 0.f)) return false;
  Shape s = worldShape();
  float t;
  Vector3 normal;
  if (s.kind == Shape::Kind::Box) {
    t = shape_math::rayBox(ray.origin, dir, s.center, s.rotation, s.halfExtents, normal);
  } else {
    t = shape_math::rayCapsule(ray.origin, dir, s.a, s.b, s.radius);
  }
  if (t < 0.f || t > maxDistance) return false;
  hit.point = ray.origin + dir * t;
  // A capsule's surface normal points away from the nearest point of its axis segment.
  if (s.kind == Shape::Kind::Capsule)
    normal = (hit.point - shape_math::closestOnSegment(s.a, s.b, hit.point)).normalized();
  hit.normal = normal;
  hit.distance = t;
  hit.collider = const_cast<Collider*>(this);
  return true;
}

namespace {
float maxAbs(Vector3 v) { return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z))); }
}  // namespace

// --- sphere ---

void SphereCollider::setRadius(float r) {
  if (!(r >= 0.f)) throw std::invalid_argument("SphereCollider::setRadius: the radius must be >= 0");
  radius_ = r;
}

Collider::Shape SphereCollider::worldShape() const {
  Shape s;
  s.kind = Shape::Kind::Capsule;
  s.a = s.b = transform().transformPoint(center());
  // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale (1,
  // 3, 2) becomes 1.5.
  s.radius = radius_ * maxAbs(transform().lossyScale());
  return s;
}

Bounds SphereCollider::bounds() const {
  Shape s = worldShape();
  return {s.a, {s.radius, s.radius, s.radius}};
}

// --- capsule ---

void CapsuleCollider::setRadius(float r) {
  if (!(r >= 0.f)) throw std::invalid_argument("CapsuleCollider::setRadius: the radius must be >= 0");
  radius_ = r;
}

void CapsuleCollider::setHeight(float h) {
  if (!(h >= 0.f)) throw std::invalid_argument("CapsuleCollider::setHeight: the height must be >= 0");
  height_ = h;
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) throw std::invalid_argument("CapsuleCollider::setDirection: the axis must be 0, 1 or 2");
  direction_ = axis;
}

Collider::Shape CapsuleCollider::worldShape() const {
  Vector3 scale = transform().lossyScale();
  float along = std::fabs(scale[direction_]);
  // The remainder wraps to the two other axes: for direction 1 they are 2 and 0.
  float across = std::fmax(std::fabs(scale[(direction_ + 1) % 3]), std::fabs(scale[(direction_ + 2) % 3]));
  Shape s;
  s.kind = Shape::Kind::Capsule;
  s.radius = radius_ * across;
  // The segment excludes the round ends: height 2 and radius 0.5 at scale 1 give half = 0.5. A
  // height below twice the radius gives 0, which is a sphere.
  float half = std::fmax(height_ * along * 0.5f - s.radius, 0.f);
  Vector3 axis;
  axis[direction_] = 1.f;
  Vector3 c = transform().transformPoint(center());
  Vector3 worldAxis = transform().rotation() * axis;
  s.a = c - worldAxis * half;
  s.b = c + worldAxis * half;
  return s;
}

Bounds CapsuleCollider::bounds() const {
  Shape s = worldShape();
  Vector3 lo{std::fmin(s.a.x, s.b.x), std::fmin(s.a.y, s.b.y), std::fmin(s.a.z, s.b.z)};
  Vector3 hi{std::fmax(s.a.x, s.b.x), std::fmax(s.a.y, s.b.y), std::fmax(s.a.z, s.b.z)};
  Vector3 r{s.radius, s.radius, s.radius};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + r};
}

// --- box ---

void BoxCollider::setSize(Vector3 s) {
  if (!(s.x >= 0.f && s.y >= 0.f && s.z >= 0.f))
    throw std::invalid_argument("BoxCollider::setSize: every edge must be >= 0");
  size_ = s;
}

Collider::Shape BoxCollider::worldShape() const {
  Vector3 scale = transform().lossyScale();
  Shape s;
  s.kind = Shape::Kind::Box;
  s.center = transform().transformPoint(center());
  s.rotation = transform().rotation();
  // A mirrored object has negative scale, and half extents must not be negative.
  s.halfExtents = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                   std::fabs(size_.z * scale.z) * 0.5f};
  return s;
}

Bounds BoxCollider::bounds() const {
  Shape s = worldShape();
  Vector3 ext;
  // Each half edge is rotated and its absolute parts are added up. Half extents (1, 1, 1) turned
  // 45 degrees about z give about (1.41, 1.41, 1).
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 e;
    e[axis] = s.halfExtents[axis];
    Vector3 w = s.rotation * e;
    ext += Vector3{std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)};
  }
  return {s.center, ext};
}

}  // namespace engine
