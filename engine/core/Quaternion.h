#pragma once
// Rotation as a unit quaternion; Euler angles are in degrees, applied z, then x, then y.
#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 1.f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.f, 0.f, 0.f, 1.f}; }
  static Quaternion euler(Vector3 degrees);
  static Quaternion euler(float x, float y, float z) { return euler(Vector3{x, y, z}); }
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // Rotation that turns `from` onto `to`.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in 0..360.
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
