#pragma once
// A cubic Bezier curve of four control points (curve moves, reward flights,
// flying caps), with lookups of a point by its x through a per-curve cache.
#include <map>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class NSBezier {
 public:
  NSBezier() = default;
  NSBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3)
      : p0(p0), p1(p1), p2(p2), p3(p3) {}

  engine::Vector3 getPoint(float t) const { return GetPoint(p0, p1, p2, p3, t); }

  // t is clamped to 0..1.
  static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                  float t);
  static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                            engine::Vector3 p3, float t);
  // The curve from (0, 0, 0) through (p1, 0) and (p2, 0) to (1, 0, 0).
  static engine::Vector3 GetPoint(engine::Vector2 p1, engine::Vector2 p2, float t);
  // The point whose x matches `x` at two decimals, sampled every `sample` (> 0) and cached per curve.
  static engine::Vector3 GetPointY(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                   float x, float sample);
  static engine::Vector3 GetPointY(engine::Vector2 p1, engine::Vector2 p2, float x);

  engine::Vector3 p0, p1, p2, p3;

 private:
  static std::map<std::string, std::map<std::string, engine::Vector3>> cache_;
};
