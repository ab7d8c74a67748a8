/*
 * Evaluates a cubic curve and its tangent by parameter, and finds points by x through sampled
 * tables. GetPointY keeps one table per set of control points and sample step in the static
 * cache_, filling it through GetPoint on the first request and only searching it afterwards. The
 * cache is shared by every caller and gains a table for each new curve or step.
 */
#include "framework/actions/NSBezier.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

std::map<std::string, std::map<std::string, engine::Vector3>> NSBezier::cache_;

namespace {
// A NaN comes out as 0, because both comparisons fail and max then returns its first argument.
float clamp01(float t) { return std::max(0.f, std::min(t, 1.f)); }

std::string text(engine::Vector3 v) { return fmt::format("({:.6g},{:.6g},{:.6g})", v.x, v.y, v.z); }
}  // namespace

engine::Vector3 NSBezier::GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                   float t) {
  t = clamp01(t);
  float u = 1.f - t;
  return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

// The result is the change per unit of t and is not normalised; at t = 0 it equals 3 * (p1 - p0).
engine::Vector3 NSBezier::GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                             engine::Vector3 p3, float t) {
  t = clamp01(t);
  float u = 1.f - t;
  return (p1 - p0) * (3.f * u * u) + (p2 - p1) * (6.f * u * t) + (p3 - p2) * (3.f * t * t);
}

engine::Vector3 NSBezier::GetPoint(engine::Vector2 p1, engine::Vector2 p2, float t) {
  return GetPoint(engine::Vector3{}, engine::Vector3{p1}, engine::Vector3{p2}, engine::Vector3{1.f, 0.f, 0.f}, t);
}

engine::Vector3 NSBezier::GetPointY(engine::Vector2 p1, engine::Vector2 p2, float x) {
  return GetPointY(engine::Vector3{}, engine::Vector3{p1}, engine::Vector3{p2}, engine::Vector3{1.f, 0.f, 0.f}, x,
                   0.001f);
}

engine::Vector3 NSBezier::GetPointY(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    float x, float sample) {
  // A step of 0 would keep the sampling loop below from ending; the negated test also rejects NaN.
  if (!(sample > 0.f)) throw std::invalid_argument("NSBezier::GetPointY sample must be > 0");
  float xc = clamp01(x);
  std::string curve = text(p0) + text(p1) + text(p2) + text(p3);
  std::string curveKey = curve + fmt::format("{:.6g}", sample);
  auto pointKey = [&](float v) { return curve + fmt::format("{:.2f}", v); };

  auto it = cache_.find(curveKey);
  if (it == cache_.end()) {
    std::map<std::string, engine::Vector3> table;
    // Samples are even in t, not in x, so where x changes quickly some two-decimal keys get no
    // entry.
    for (float s = 0.f; s <= 1.f; s += sample) {
      engine::Vector3 p = GetPoint(p0, p1, p2, p3, s);
      table.emplace(pointKey(p.x), p);  // the first sample of a key wins
    }
    it = cache_.emplace(curveKey, std::move(table)).first;
  }
  const auto& table = it->second;
  std::string key = pointKey(xc);
  if (auto f = table.find(key); f != table.end()) return f->second;

  // Searches towards the farther end of the range: 0.30 tries 0.31, 0.32 and so on, while 0.80
  // tries 0.79, 0.78.
  float stepX = xc <= 0.5f ? 0.01f : -0.01f;
  for (float v = xc + stepX; v >= 0.f && v <= 1.f; v += stepX) {
    key = pointKey(v);
    if (auto f = table.find(key); f != table.end()) return f->second;
  }
  engine::Log::warning("NSBezier::GetPointY: key:{} not found", key);
  return GetPoint(p0, p1, p2, p3, xc);
}
