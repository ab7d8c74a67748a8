/*
 * Finds closest points and ray entry distances for balls, capsules and boxes. Box work is done in
 * the box's own frame, where its faces are axis-aligned, and the result is turned back to world
 * space. The ray functions rely on a unit direction and also answer -1 when the shape lies behind
 * the origin.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shape_math {

Vector3 closestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = Vector3::dot(ab, ab);
  // A segment this short counts as a point, which avoids dividing by almost zero.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

void closestBetweenSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::dot(d1, d1), e = Vector3::dot(d2, d2), f = Vector3::dot(d2, r);
  constexpr float eps = 1e-12f;
  float s = 0.f, t = 0.f;
  if (a <= eps && e <= eps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= eps) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    float c = Vector3::dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      float b = Vector3::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments bring the denominator near zero and can have many closest pairs, so the
      // search starts from p1.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // Clamping t moves the second point to an end of its segment, so s is worked out again for
      // that end.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 closestOnBox(Vector3 center, Quaternion rotation, Vector3 half, Vector3 p) {
  Vector3 local = Quaternion::inverse(rotation) * (p - center);
  local = {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
           std::clamp(local.z, -half.z, half.z)};
  return center + rotation * local;
}

float raySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius) {
  Vector3 oc = origin - center;
  float c = Vector3::dot(oc, oc) - radius * radius;
  if (c <= 0.f) return -1.f;  // starts inside
  float b = Vector3::dot(oc, dir);
  float h = b * b - c;
  if (h < 0.f) return -1.f;
  // The smaller root is the entry: aimed at the centre of a ball of radius 1 from 5 units away, b
  // = -5, c = 24 and h = 1, so t = 4.
  float t = -b - std::sqrt(h);
  return t >= 0.f ? t : -1.f;
}

float rayCapsule(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, float radius) {
  if (Vector3::distance(closestOnSegment(a, b, origin), origin) <= radius) return -1.f;
  // The capsule is the union of its end balls and the side of its cylinder; from
  // outside, the ray enters it where it first enters one of them.
  float best = std::numeric_limits<float>::infinity();
  for (Vector3 c : {a, b}) {
    float t = raySphere(origin, dir, c, radius);
    if (t >= 0.f) best = std::min(best, t);
  }
  Vector3 ba = b - a, oa = origin - a;
  float baba = Vector3::dot(ba, ba), bard = Vector3::dot(ba, dir), baoa = Vector3::dot(ba, oa);
  float rdoa = Vector3::dot(dir, oa), oaoa = Vector3::dot(oa, oa);
  // A nears zero when the ray runs along the axis; the side is then skipped and only the end balls
  // count.
  float A = baba - bard * bard;
  if (baba > 1e-12f && A > 1e-9f * baba) {
    float B = baba * rdoa - baoa * bard;
    float C = baba * oaoa - baoa * baoa - radius * radius * baba;
    float h = B * B - A * C;
    if (h >= 0.f) {
      float t = (-B - std::sqrt(h)) / A;
      // y is the hit's place along the axis times the axis length, so values between 0 and baba
      // lie on the side; beyond them the end balls decide.
      float y = baoa + t * bard;
      if (t >= 0.f && y > 0.f && y < baba) best = std::min(best, t);
    }
  }
  return std::isinf(best) ? -1.f : best;
}

float rayBox(Vector3 origin, Vector3 dir, Vector3 center, Quaternion rotation, Vector3 half, Vector3& normal) {
  Quaternion inv = Quaternion::inverse(rotation);
  Vector3 o = inv * (origin - center), d = inv * dir;
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0.f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(o[i]) > half[i]) inside = false;
    // The ray runs parallel to this pair of faces: it misses if it starts outside them, otherwise
    // this axis sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > half[i]) return -1.f;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    float s = -1.f;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    // The latest entry over the axes is where the ray meets the box, and that axis gives the
    // normal. With half 1, o = -5 and d = 1 the interval is 4 to 6 and the sign -1.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1.f;
  }
  if (inside || axis < 0 || tmin < 0.f) return -1.f;
  Vector3 n;
  n[axis] = sign;
  normal = rotation * n;
  return tmin;
}

}  // namespace engine::shape_math
