/*
 * Random draws, time texts, segment distance and the Lambert W function. The formatters that take
 * a float first reduce it to whole seconds with a saturating conversion, then split that with
 * integer arithmetic and pad the fields with d2. LambertW picks a start value by the range of x
 * and leaves the precision to Lambert_Halley. The random helpers share one engine stream, so an
 * added draw shifts the results of later ones.
 */
#include "framework/math/NSMath.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

namespace {

// Whole seconds of a time; saturates instead of overflowing so that absurd
// input still gives a text (NaN counts as 0).
int floorToInt(float v) {
  if (std::isnan(v)) return 0;
  double f = std::floor(static_cast<double>(v));
  // The limits are compared as doubles, which hold them exactly, before the cast, because casting
  // an out-of-range value to int is undefined.
  if (f >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (f <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

// Cuts toward zero where floorToInt goes down: -0.5 gives 0 here and -1 there.
int truncToInt(float v) {
  if (std::isnan(v)) return 0;
  double f = std::trunc(static_cast<double>(v));
  if (f >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (f <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

// At least two digits with leading zeros; the sign stands in front of them.
std::string d2(long long n) {
  if (n < 0) return fmt::format("-{:02d}", -n);
  return fmt::format("{:02d}", n);
}

}  // namespace

float NSMath::g() { return std::fabs(engine::Physics::gravity().y); }

int NSMath::RandaomA_B(int A, int B) { return engine::Random::shared().range(A, B); }

float NSMath::RandaomA_B(float A, float B) { return engine::Random::shared().range(A, B); }

int NSMath::Randaom1_101() { return RandaomA_B(1, 101); }

float NSMath::Randaom100Percent() { return static_cast<float>(RandaomA_B(1, 101)) / 100.f; }

float NSMath::RandaomMinus1_1() { return engine::Random::shared().value() > 0.5f ? 1.f : -1.f; }

bool NSMath::RandaomTrueFalse() { return RandaomMinus1_1() > 0.f; }

// The draw is 1 to 100, so 50 of 100 values succeed: even odds.
bool NSMath::isHeadShootSkill() { return RandaomA_B(1, 101) <= 50; }

Vector3 NSMath::RotateYByCW(Vector3 v, float angle) { return engine::Quaternion::euler(0.f, angle, 0.f) * v; }

std::string NSMath::TimeSecondToMMSS(float time) {
  long long s = floorToInt(time);
  return d2(s / 60) + ":" + d2(s % 60);
}

std::string NSMath::TimeSecondToHHMMSS(float time) {
  // The remainder drops full days: 90061 s becomes 3661 s, shown as 01:01:01.
  long long s = floorToInt(time) % 86400;
  return d2(s / 3600) + ":" + d2(s % 3600 / 60) + ":" + d2(s % 60);
}

std::string NSMath::TimeSecondToDDHHMMSS(float time) {
  long long s = floorToInt(time);
  if (s < 86400) return TimeSecondToHHMMSS(time);
  return fmt::format("{}天 ", s / 86400) + d2(s % 86400 / 3600) + ":" + d2(s % 86400 % 3600 / 60) + ":" + d2(s % 60);
}

std::string NSMath::TimeMillisecondToMMSS(int mtime) {
  long long m = mtime;
  return d2(m / 60000) + ":" + d2(m / 1000 - (m / 60000) * 60);
}

std::string NSMath::TimeSecondToMMSSNew(float time) {
  int whole = floorToInt(time);
  long long s = whole;
  // Hundredths are cut, not rounded: 75.25 has whole part 75 and fraction 0.25, giving 25 and the
  // text 01:15.25.
  long long h = truncToInt((time - static_cast<float>(whole)) * 100.f);
  if (s < 60) return d2(s) + "." + d2(h);
  return d2(s / 60) + ":" + d2(s % 60) + "." + d2(h);
}

float NSMath::ClampRang(float v, float min, float max) {
  if (v > max) v = max;
  if (v < min) v = min;
  return v;
}

float NSMath::DistanceFromSegment(Vector3 p, Vector3 a, Vector3 b) {
  float distance = 0.f;
  DistanceFromSegment(p, a, b, distance);
  return distance;
}

// Projects p on the segment without a square root until the final distance. For a = (0,0,0), b =
// (10,0,0), p = (4,3,0), t is 40 and dd is 100, so the nearest point is 0.4 of the way along, at
// distance 3. When a equals b, t is 0 and the first branch returns, which keeps dd from being a
// zero divisor.
bool NSMath::DistanceFromSegment(Vector3 p, Vector3 a, Vector3 b, float& distance) {
  Vector3 d = b - a;
  float t = Vector3::dot(d, p - a);
  if (t <= 0.f) {
    distance = Vector3::distance(p, a);
    return false;
  }
  float dd = Vector3::dot(d, d);
  if (t >= dd) {
    distance = Vector3::distance(p, b);
    return false;
  }
  distance = Vector3::distance(p, a + d * (t / dd));
  return true;
}

// --- Lambert W ---

double NSMath::Advanced::Lambert_SeriesSmall(double x) {
  // p is 0 at x = -1/e, where the series gives w = -1; below that the root has no real value.
  double p = std::sqrt(2.0 * (2.718281828459045 * x + 1.0));
  double p2 = p * p;
  return -1.0 + p - p2 / 3.0 + (11.0 / 72.0) * p2 * p - (43.0 / 540.0) * p2 * p2;
}

double NSMath::Advanced::Lambert_SeriesZero(double x) {
  double x2 = x * x;
  return x - x2 + 1.5 * x2 * x - (8.0 / 3.0) * x2 * x2;
}

double NSMath::Advanced::Lambert_SeriesLarge(double x) {
  // Needs x above 1, or the second logarithm has no finite value; LambertW comes here only above
  // e.
  double l1 = std::log(x);
  double l2 = std::log(l1);
  return l1 - l2 + l2 / l1 + l2 * (l2 - 2.0) / (2.0 * l1 * l1);
}

double NSMath::Advanced::Lambert_Halley(double x, double w) {
  for (int i = 0; i < Global::SeriesMax; ++i) {
    double e = std::exp(w);
    double f = w * e - x;
    // Halley's step divides by w + 1, which vanishes at w = -1, so the start value must stay away
    // from there.
    double next = w - f / ((w + 1.0) * e - (w + 2.0) * f / (2.0 * (w + 1.0)));
    // In doubles the iteration can end up swinging between two neighbouring
    // values one unit in the last place apart (x = 10, x = 0.3); waiting for exact
    // equality would report those as never converging.
    if (next == w || std::fabs(next - w) <= Global::Accuracy * std::fabs(next)) return next;
    w = next;
  }
  throw std::runtime_error("NonconvergenceException");
}

double NSMath::Advanced::LambertW(double x) {
  // NaN passes this test and the range tests below, starts at 0.5 and ends in the nonconvergence
  // exception.
  if (x < -EI) {
    throw std::out_of_range(fmt::format("NSMath::Advanced::LambertW: argument out of range (x:{})", x));
  }
  double w0;
  if (x < -0.18393972058572117) {
    w0 = Lambert_SeriesSmall(x);
    // This close to -1/e, w is almost -1 and the refinement would divide by nearly zero, so the
    // series value is returned as it is.
    if (x + EI < 0.000001) return w0;
  } else if (x < EI) {
    w0 = Lambert_SeriesZero(x);
  } else if (x > 2.718281828459045) {
    w0 = Lambert_SeriesLarge(x);
  } else {
    // From 1/e to e the result runs from about 0.28 to 1, so a constant start is close enough; the
    // large-x series would break down at x = 1, where log(x) is 0.
    w0 = 0.5;
  }
  return Lambert_Halley(x, w0);
}
