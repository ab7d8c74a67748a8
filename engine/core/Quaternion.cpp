/*
 * Builds, blends and takes apart rotations held as quaternions. The builders work with half
 * angles, as a quaternion stores the sine and cosine of half the turn. Vectors are normalized on
 * the way in, and degenerate cases such as opposite or parallel vectors take branches of their own
 * before a division could fail.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

// fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0.f) a += 360.f;
  if (a >= 360.f) a -= 360.f;
  // Values a hair below zero read as 360 after the wrap; show them as 0.
  if (a > 359.9999f) a = 0.f;
  return a;
}
}  // namespace

Quaternion Quaternion::euler(Vector3 d) {
  // Applied in the order z, x, y: q = qy * qx * qz.
  float hx = d.x * kDeg2Rad * 0.5f, hy = d.y * kDeg2Rad * 0.5f, hz = d.z * kDeg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0.f, 0.f, std::cos(hx)};
  Quaternion qy{0.f, std::sin(hy), 0.f, std::cos(hy)};
  Quaternion qz{0.f, 0.f, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite vectors have a zero cross product and so no axis. A half turn about any perpendicular
  // works: right is tried first, then up when `a` lies along right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.f, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalizes to the half angle. For a
  // 90 degree turn w is 1 and the length √2, giving 0.7071, the cosine of 45.
  return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::cross(up, f).normalized();
  // With `up` parallel to `forward` there is no right vector, so the shortest turn onto `f` is
  // used and `up` is ignored.
  if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vector3::forward(), f);
  Vector3 u = Vector3::cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch makes s four times the component it divides by, and the tests pick one that is
  // well away from zero.
  if (tr > 0.f) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = dot(a, b);
  // q and -q are the same rotation, so flipping one sign takes the shorter way round.
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close rotations make sin(th) nearly zero, so they are blended linearly and normalized instead.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1.f - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos out
  // of its domain.
  float d = std::min(std::fabs(dot(a, b)), 1.f);
  return d > 0.999999f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // A length near zero has no direction to keep, so the result is the identity.
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  float sinX = 2.f * (w * x - y * z);
  sinX = std::clamp(sinX, -1.f, 1.f);
  float ex, ey, ez;
  // At a pitch of ±90 the y and z turns share an axis and only their combination is known. All of
  // it goes to y: euler(90, 30, 10) reads back as about (90, 20, 0).
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(2.f * (x * z - w * y) * -1.f, 1.f - 2.f * (y * y + z * z)) * kRad2Deg;
    ez = 0.f;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * kRad2Deg;
  }
  return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::cross(u, v) * 2.f;
  return v + t * w + Vector3::cross(u, t);
}

}  // namespace engine
