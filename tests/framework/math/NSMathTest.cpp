// Math helpers against hand-computed values, one table per result type.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/math/NSMath.h"
#include "framework/math/NSMath3D.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// DotProductAngle and AngleVectorPlane answer in radians, so their rows use this, while
// SignedVectorAngle answers in degrees.
constexpr float kPi = 3.14159265f;

// The call is held as a function, so it runs in the loop beside its row's name and not while the
// table is being built.
struct TextCase {
  const char* name;
  std::function<std::string()> actual;
  std::string expected;
};

TEST(NSMathTimeText, TableOfFormats) {
  // Seconds are cut, not rounded: 59.9 gives 00:59. MMSS lets minutes grow past 59, whereas HHMMSS
  // drops whole days, so 90061 = 86400 + 3661 gives 01:01:01. For -61 both the quotient and the
  // remainder by 60 are -1, hence -01:-01. MMSSNew leaves the minutes out below one minute. Its
  // inputs end in .25 or .5, which floats hold exactly, so the two decimals are not at the mercy
  // of rounding.
  const std::vector<TextCase> cases = {
      {"MMSS zero", [] { return NSMath::TimeSecondToMMSS(0.f); }, "00:00"},
      {"MMSS rounds down", [] { return NSMath::TimeSecondToMMSS(59.9f); }, "00:59"},
      {"MMSS one hour stays in minutes", [] { return NSMath::TimeSecondToMMSS(3600.f); }, "60:00"},
      {"MMSS two hours less half a second", [] { return NSMath::TimeSecondToMMSS(7199.5f); }, "119:59"},
      {"MMSS negative parts", [] { return NSMath::TimeSecondToMMSS(-61.f); }, "-01:-01"},
      {"HHMMSS zero", [] { return NSMath::TimeSecondToHHMMSS(0.f); }, "00:00:00"},
      {"HHMMSS one hour", [] { return NSMath::TimeSecondToHHMMSS(3600.f); }, "01:00:00"},
      {"HHMMSS last second of a day", [] { return NSMath::TimeSecondToHHMMSS(86399.f); }, "23:59:59"},
      {"HHMMSS drops whole days", [] { return NSMath::TimeSecondToHHMMSS(90061.f); }, "01:01:01"},
      {"DDHHMMSS below a day", [] { return NSMath::TimeSecondToDDHHMMSS(3661.f); }, "01:01:01"},
      {"DDHHMMSS zero", [] { return NSMath::TimeSecondToDDHHMMSS(0.f); }, "00:00:00"},
      {"DDHHMMSS one day", [] { return NSMath::TimeSecondToDDHHMMSS(90061.f); }, "1天 01:01:01"},
      {"DDHHMMSS two days", [] { return NSMath::TimeSecondToDDHHMMSS(172805.f); }, "2天 00:00:05"},
      {"ms MMSS zero", [] { return NSMath::TimeMillisecondToMMSS(0); }, "00:00"},
      {"ms MMSS", [] { return NSMath::TimeMillisecondToMMSS(61999); }, "01:01"},
      {"ms MMSS one hour", [] { return NSMath::TimeMillisecondToMMSS(3600000); }, "60:00"},
      {"MMSSNew zero", [] { return NSMath::TimeSecondToMMSSNew(0.f); }, "00.00"},
      {"MMSSNew below a minute", [] { return NSMath::TimeSecondToMMSSNew(5.25f); }, "05.25"},
      {"MMSSNew above a minute", [] { return NSMath::TimeSecondToMMSSNew(65.5f); }, "01:05.50"},
      {"MMSSNew one hour", [] { return NSMath::TimeSecondToMMSSNew(3600.25f); }, "60:00.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.name;
}

struct FloatCase {
  const char* name;
  std::function<float()> actual;
  float expected;
};

TEST(NSMathScalars, TableOfResults) {
  const Vector3 up{0, 1, 0}, right{1, 0, 0}, fwd{0, 0, 1};
  // When the bounds are reversed, as in ClampRang(5, 10, 0), the lower bound decides and the
  // result is 10. The basic linear function runs through the origin and (2, 4), so x = 3 gives 6.
  // The full one runs through (1, 1) and (2, 3), so x = 3 gives 1 + 2 · 2 = 5.
  const std::vector<FloatCase> cases = {
      {"ClampRang inside", [] { return NSMath::ClampRang(5, 0, 10); }, 5},
      {"ClampRang above", [] { return NSMath::ClampRang(15, 0, 10); }, 10},
      {"ClampRang below", [] { return NSMath::ClampRang(-1, 0, 10); }, 0},
      {"ClampRang min wins", [] { return NSMath::ClampRang(5, 10, 0); }, 10},
      {"segment distance inside",
       [] {
         // The foot of the perpendicular is (1, 0, 0), inside the segment, so only the height of 2
         // counts.
         return NSMath::DistanceFromSegment({1, 2, 0}, {0, 0, 0}, {2, 0, 0});
       },
       2},
      {"segment distance beyond b",
       [] {
         return NSMath::DistanceFromSegment({5, 0, 0}, {0, 0, 0}, {2, 0, 0});
       },
       3},
      {"segment distance before a",
       [] {
         // Before a the distance is taken to a itself: a 3-4-5 triangle gives 5, where the endless
         // line would give 4.
         return NSMath::DistanceFromSegment({-3, 4, 0}, {0, 0, 0}, {2, 0, 0});
       },
       5},
      {"signed plane distance",
       [=] {
         // The plane lies at y = 1 and the point at y = -1. The sign is negative because the point
         // is on the side the normal points away from.
         return NSMath3D::SignedDistancePlanePoint(up, {0, 1, 0}, {3, -1, 2});
       },
       -2},
      {"signed dot product", [=] { return NSMath3D::SignedDotProduct(right, fwd, up); }, -1},
      {"signed angle negative", [=] { return NSMath3D::SignedVectorAngle(right, fwd, up); }, -90},
      {"signed angle positive", [=] { return NSMath3D::SignedVectorAngle(right, -fwd, up); }, 90},
      {"signed angle zero counts positive", [=] { return NSMath3D::SignedVectorAngle(right, right * 2.f, up); }, 0},
      {"signed angle obtuse",
       [=] {
         // The second vector is not of unit length, which must not change the angle. Its sign is
         // positive because, about up, the turn from right goes towards -z, as in the row with
         // -fwd.
         return NSMath3D::SignedVectorAngle(right, Vector3{-1, 0, -1}, up);
       },
       135},
      {"angle vector plane along normal", [=] { return NSMath3D::AngleVectorPlane(up, up); }, kPi / 2},
      {"angle vector plane in plane", [=] { return NSMath3D::AngleVectorPlane(right, up); }, 0},
      {"dot product angle right", [=] { return NSMath3D::DotProductAngle(right, up); }, kPi / 2},
      {"dot product angle opposite", [=] { return NSMath3D::DotProductAngle(right, -right); }, kPi},
      {"dot product angle clamps",
       [=] {
         // The dot product is 1.0001, just outside the domain of acos, which would give NaN. The
         // row expects it to be limited to 1, for an angle of 0.
         return NSMath3D::DotProductAngle(right, Vector3{1.0001f, 0, 0});
       },
       0},
      {"linear basic", [] { return NSMath3D::LinearFunction2DBasic(3, 2, 4); }, 6},
      {"linear full", [] { return NSMath3D::LinearFunction2DFull(3, 1, 1, 2, 3); }, 5},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.actual(), c.expected, 1e-4f) << c.name;
}

struct VectorCase {
  const char* name;
  std::function<Vector3()> actual;
  Vector3 expected;
};

// Builds a pose the way the matrix helpers read it: the first three columns are the rotated right,
// up and forward axes with a last element of 0, the fourth is the position with a last element of
// 1. Swapping rows and columns would give the inverse rotation and lose the position.
NSMath3D::Matrix4x4 poseMatrix(Quaternion q, Vector3 p) {
  NSMath3D::Matrix4x4 m;
  Vector3 cols[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  for (int c = 0; c < 3; ++c) m.columns[c] = {cols[c].x, cols[c].y, cols[c].z, 0.f};
  m.columns[3] = {p.x, p.y, p.z, 1.f};
  return m;
}

TEST(NSMathVectors, TableOfResults) {
  const Vector3 up{0, 1, 0}, right{1, 0, 0}, fwd{0, 0, 1}, zero{};
  const Quaternion y90 = Quaternion::euler(0, 90, 0);
  // Rotations are checked by what they do to a vector, because q and -q are the same rotation with
  // different components. In the row that folds, -90 degrees could also be read as 270, which over
  // half a second would give 540 instead of the expected -180.
  const std::vector<VectorCase> cases = {
      {"rotate y clockwise", [=] { return NSMath::RotateYByCW(right, 90); }, {0, 0, -1}},
      {"add vector length",
       [] {
         // The length goes from 5 to 5 + 5 = 10 with the direction kept, so each component
         // doubles.
         return NSMath3D::AddVectorLength({3, 4, 0}, 5);
       },
       {6, 8, 0}},
      {"set vector length",
       [] {
         return NSMath3D::SetVectorLength({0, 0, 2}, 3);
       },
       {0, 0, 3}},
      {"set vector length of zero", [=] { return NSMath3D::SetVectorLength(zero, 3); }, zero},
      {"subtract rotation",
       [] {
         // The second rotation is taken off the first: 90 - 30 leaves 60 degrees, and forward
         // turned by that is (sin 60°, 0, cos 60°).
         return NSMath3D::SubtractRotation(Quaternion::euler(0, 90, 0), Quaternion::euler(0, 30, 0)) *
                Vector3::forward();
       },
       {0.8660254f, 0, 0.5f}},
      {"add rotation",
       [] {
         return NSMath3D::AddRotation(Quaternion::euler(0, 30, 0), Quaternion::euler(0, 60, 0)) * Vector3::forward();
       },
       {1, 0, 0}},
      {"transform direction", [=] { return NSMath3D::TransformDirectionMath(y90, fwd); }, {1, 0, 0}},
      {"inverse transform direction", [=] { return NSMath3D::InverseTransformDirectionMath(y90, right); }, fwd},
      {"rotate vector from to", [=] { return NSMath3D::RotateVectorFromTo(y90, Quaternion::euler(0, 180, 0), fwd); },
       right},
      {"forward vector", [=] { return NSMath3D::GetForwardVector(y90); }, right},
      {"up vector", [] { return NSMath3D::GetUpVector(Quaternion::euler(90, 0, 0)); }, {0, 0, 1}},
      {"right vector", [] { return NSMath3D::GetRightVector(Quaternion::euler(0, 0, 90)); }, {0, 1, 0}},
      {"rotation from matrix",
       [=] {
         // The matrix also holds a position, which must have no effect on the rotation read from
         // it.
         return NSMath3D::QuaternionFromMatrix(poseMatrix(y90, {5, 6, 7})) * fwd;
       },
       right},
      {"position from matrix",
       [=] {
         return NSMath3D::PositionFromMatrix(poseMatrix(y90, {5, 6, 7}));
       },
       {5, 6, 7}},
      {"project point on line",
       [=] {
         return NSMath3D::ProjectPointOnLine(zero, right, {3, 4, 5});
       },
       {3, 0, 0}},
      {"project on segment inside",
       [] {
         // Inside the segment the result is the plain perpendicular foot. The next two rows have
         // feet at x = 5 and x = -1, which are pulled back to the nearer end.
         return NSMath3D::ProjectPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {1, 3, 0});
       },
       {1, 0, 0}},
      {"project on segment beyond",
       [] {
         return NSMath3D::ProjectPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {5, 1, 0});
       },
       {2, 0, 0}},
      {"project on segment before",
       [] {
         return NSMath3D::ProjectPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {-1, 1, 0});
       },
       {0, 0, 0}},
      {"project point on plane",
       [=] {
         // The plane passes through y = 1, so the point keeps x and z and drops to that height.
         return NSMath3D::ProjectPointOnPlane(up, {0, 1, 0}, {3, 5, 2});
       },
       {3, 1, 2}},
      {"project vector on plane",
       [=] {
         // A vector has no place, so no plane point is passed. Only the part along the normal is
         // removed, which leaves y at 0 rather than at some plane's height.
         return NSMath3D::ProjectVectorOnPlane(up, {3, 5, 2});
       },
       {3, 0, 2}},
      {"speed of rotation folds",
       [] { return NSMath3D::RotDiffToSpeedVec(Quaternion::euler(0, -90, 0), 0.5f); },
       {0, -180, 0}},
      {"speed of rotation", [] { return NSMath3D::RotDiffToSpeedVec(Quaternion::euler(10, 0, 0), 2.f); }, {5, 0, 0}},
  };
  for (const auto& c : cases) {
    Vector3 a = c.actual();
    EXPECT_NEAR(a.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(a.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(a.z, c.expected.z, 1e-4f) << c.name;
  }
}

// Functions that answer a flag and fill outputs.
struct IntersectionCase {
  const char* name;
  std::function<bool(Vector3&, Vector3&)> run;  // fills up to two outputs
  bool expected;
  Vector3 out1;
  // Rows whose function fills a single output expect zero here, the value the second output starts
  // with.
  Vector3 out2;
};

TEST(NSMathIntersections, TableOfResults) {
  const Vector3 up{0, 1, 0}, right{1, 0, 0}, zero{};
  // NaN compares unequal to everything, itself included, so rows that expect it depend on the
  // helper `same` below.
  const float nan = std::nanf("");
  const std::vector<IntersectionCase> cases = {
      {"plane plane",
       [=](Vector3& p, Vector3& v) {
         // The planes are y = 2 and x = 3, and the direction is the cross product of the normals
         // in that order, up × right = (0, 0, -1). Swapping the planes would flip it. Every point
         // with x = 3 and y = 2 lies on the line; the row pins the one at z = 0.
         return NSMath3D::PlanePlaneIntersection(p, v, up, {0, 2, 0}, right, {3, 0, 0});
       },
       true,
       {3, 2, 0},
       {0, 0, -1}},
      {"plane plane parallel",
       [=](Vector3& p, Vector3& v) {
         // Equal normals have a zero cross product, so there is no direction to report. Both
         // outputs are then expected to be zero.
         return NSMath3D::PlanePlaneIntersection(p, v, up, {0, 2, 0}, up, {0, 5, 0});
       },
       false, zero, zero},
      {"line plane",
       [=](Vector3& p, Vector3&) {
         // Going down from y = 5 the line meets the plane y = 0 straight below its start, so x and
         // z are unchanged.
         return NSMath3D::LinePlaneIntersection(p, {1, 5, 2}, {0, -1, 0}, up, zero);
       },
       true,
       {1, 0, 2},
       zero},
      {"line plane parallel",
       [=](Vector3& p, Vector3&) {
         return NSMath3D::LinePlaneIntersection(p, {1, 5, 2}, right, up, zero);
       },
       false, zero, zero},
      {"line line",
       [](Vector3& p, Vector3&) {
         // Each line is given as a point and a vector, not as two points. The second one starts at
         // (2, -1, 0) and rises by 2, so it crosses the x axis halfway along both vectors.
         return NSMath3D::LineLineIntersection(p, {0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {0, 2, 0});
       },
       true,
       {2, 0, 0},
       {}},
      {"line line not coplanar",
       [](Vector3& p, Vector3&) {
         // Moving the second line to z = 1 makes the two pass each other at a distance of 1
         // without meeting.
         return NSMath3D::LineLineIntersection(p, {0, 0, 0}, {4, 0, 0}, {2, -1, 1}, {0, 2, 0});
       },
       false,
       {},
       {}},
      {"line line beyond first vector",
       [](Vector3& p, Vector3&) {
         // The extended lines meet at x = 2, but the first vector ends at x = 1. Its length
         // therefore matters, and a crossing beyond it is refused.
         return NSMath3D::LineLineIntersection(p, {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 2, 0});
       },
       false,
       {},
       {}},
      {"line line parallel",
       [](Vector3& p, Vector3&) {
         return NSMath3D::LineLineIntersection(p, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0});
       },
       false,
       {},
       {}},
      {"closest points skew",
       [](Vector3& a, Vector3& b) {
         // The first line is the x axis, the second runs along z through (2, 3, 0). They are never
         // closer than 3, and each output lies on its own line.
         return NSMath3D::ClosestPointsOnTwoLines(a, b, {0, 0, 0}, {1, 0, 0}, {2, 3, 0}, {0, 0, 1});
       },
       true,
       {2, 0, 0},
       {2, 3, 0}},
      {"closest points parallel",
       [](Vector3& a, Vector3& b) {
         // The directions differ in length but not in orientation, which still counts as parallel.
         // No pair of points is then the single closest, so both outputs are zero.
         return NSMath3D::ClosestPointsOnTwoLines(a, b, {0, 0, 0}, {1, 0, 0}, {2, 3, 0}, {2, 0, 0});
       },
       false,
       {},
       {}},
      {"plane from 3 points",
       [](Vector3& n, Vector3& p) {
         // This function answers no flag, so the lambda returns true to fit the table. The normal
         // follows AB × AC, here towards +z, and the point is the average of the three corners:
         // (3/3, 3/3, 0).
         NSMath3D::PlaneFrom3Points(n, p, {0, 0, 0}, {3, 0, 0}, {0, 3, 0});
         return true;
       },
       true,
       {0, 0, 1},
       {1, 1, 0}},
      {"xz crossing",
       [](Vector3& p, Vector3&) {
         // Heights are ignored: the lines lie at different y and do not meet in space, yet seen
         // from above they cross at x = 1, z = 1. The result has y = 0.
         return NSMath3D::LineIntersection3DPointXZ({0, 5, 0}, {2, 5, 2}, {0, -3, 2}, {2, 7, 0}, p);
       },
       true,
       {1, 0, 1},
       {}},
      {"xz parallel",
       [](Vector3& p, Vector3&) {
         // Parallel lines are marked by NaN in all three components here, unlike
         // LineLineIntersection, which leaves a zero vector.
         return NSMath3D::LineIntersection3DPointXZ({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, p);
       },
       false,
       {nan, nan, nan},
       {}},
  };
  // Two NaNs count as equal. NaN against a number does not, because the comparison with the
  // tolerance is then false.
  auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) < 1e-4f; };
  for (const auto& c : cases) {
    // The first output starts at 9 so that a function which leaves it unwritten on failure is
    // noticed. The second starts at zero because many rows never touch it.
    Vector3 o1{9, 9, 9}, o2{};
    EXPECT_EQ(c.run(o1, o2), c.expected) << c.name;
    EXPECT_TRUE(same(o1.x, c.out1.x) && same(o1.y, c.out1.y) && same(o1.z, c.out1.z))
        << c.name << " first output " << o1.x << "," << o1.y << "," << o1.z;
    EXPECT_TRUE(same(o2.x, c.out2.x) && same(o2.y, c.out2.y) && same(o2.z, c.out2.z))
        << c.name << " second output " << o2.x << "," << o2.y << "," << o2.z;
  }
}

// The result is an int so that one table can hold both the side codes 0, 1 and 2 and the yes/no
// answers, which are cast to 0 or 1.
struct FlagCase {
  const char* name;
  std::function<int()> actual;
  int expected;
};

TEST(NSMathTests, TableOfFlagsAndSides) {
  // Rectangle in the x/z plane: A, B, C, D round the edge, C opposite A.
  const Vector3 A{0, 0, 0}, B{4, 0, 0}, C{4, 0, 2}, D{0, 0, 2};
  // Mind the order of the corners: IsPointInRectangle takes A, C, B, D with the opposite corner
  // second, while IsLineInRectangle takes them round the edge.
  const std::vector<FlagCase> cases = {
      {"side: at p1",
       [] {
         // The two ends are treated differently: a point exactly at p1 counts as before the
         // segment (1), a point exactly at p2 counts as on it (0).
         return NSMath3D::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {0, 0, 0});
       },
       1},
      {"side: on segment",
       [] {
         return NSMath3D::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {1, 0, 0});
       },
       0},
      {"side: at p2",
       [] {
         return NSMath3D::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {2, 0, 0});
       },
       0},
      {"side: beyond p2",
       [] {
         return NSMath3D::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {3, 0, 0});
       },
       2},
      {"segment flag inside",
       [] {
         float d;
         // The flag tells whether the perpendicular foot falls within the segment. The distance
         // written to d is left to the scalar table, which uses the overload that returns it.
         return int(NSMath::DistanceFromSegment({1, 2, 0}, {0, 0, 0}, {2, 0, 0}, d));
       },
       1},
      {"segment flag beyond b",
       [] {
         float d;
         return int(NSMath::DistanceFromSegment({5, 0, 0}, {0, 0, 0}, {2, 0, 0}, d));
       },
       0},
      {"point in rectangle",
       [=] {
         return int(NSMath3D::IsPointInRectangle({3, 0, 1.5f}, A, C, B, D));
       },
       1},
      {"point beside rectangle",
       [=] {
         return int(NSMath3D::IsPointInRectangle({5, 0, 1}, A, C, B, D));
       },
       0},
      {"point a little above rectangle",
       [=] {
         // The point need not lie in the plane of the rectangle: 0.5 above it still counts as
         // inside, whereas 1.5 above the middle in the next row does not.
         return int(NSMath3D::IsPointInRectangle({3, 0.5f, 1.5f}, A, C, B, D));
       },
       1},
      {"point far above rectangle",
       [=] {
         return int(NSMath3D::IsPointInRectangle({2, 1.5f, 1}, A, C, B, D));
       },
       0},
      {"line through rectangle",
       [=] {
         // Both ends lie outside, so the answer has to come from the line crossing the edges at x
         // = 0 and x = 4.
         return int(NSMath3D::IsLineInRectangle({-1, 0, 1}, {5, 0, 1}, A, B, C, D));
       },
       1},
      {"line with an end inside",
       [=] {
         // One end inside is enough, even though the other is far off and out of the plane.
         return int(NSMath3D::IsLineInRectangle({2, 0, 1}, {9, 9, 9}, A, B, C, D));
       },
       1},
      {"line past rectangle",
       [=] {
         return int(NSMath3D::IsLineInRectangle({-1, 0, 5}, {5, 0, 5}, A, B, C, D));
       },
       0},
      {"segments crossing",
       [] {
         return int(NSMath3D::AreLineSegmentsCrossing({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}));
       },
       1},
      {"segments short of each other",
       [] {
         // The extended lines cross at (1, 1), but the first segment stops at (0.5, 0.5), so the
         // segments themselves do not touch.
         return int(NSMath3D::AreLineSegmentsCrossing({0, 0, 0}, {0.5f, 0.5f, 0}, {0, 2, 0}, {2, 0, 0}));
       },
       0},
      {"segments parallel",
       [] {
         return int(NSMath3D::AreLineSegmentsCrossing({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}));
       },
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.name;
}

TEST(NSMathTests, LineIntersectionPointIn2D) {
  Vector2 hit;
  EXPECT_TRUE(NSMath3D::LineIntersectionPoint({0, 0}, {2, 2}, {0, 2}, {2, 0}, hit));
  EXPECT_NEAR(hit.x, 1.f, 1e-6f);
  EXPECT_NEAR(hit.y, 1.f, 1e-6f);
  // Reuses hit, which still holds (1, 1), so the NaN check after it proves that the parallel case
  // overwrites the output.
  EXPECT_FALSE(NSMath3D::LineIntersectionPoint({0, 0}, {1, 0}, {0, 1}, {1, 1}, hit));
  EXPECT_TRUE(std::isnan(hit.x) && std::isnan(hit.y));
}

// --- Lambert W ---

struct LambertCase {
  const char* name;
  double x;
  double expected;
};

TEST(NSMathLambertW, BothSidesOfZeroAndEachStartValue) {
  // Each expected value w solves w · e^w = x: for x = e that is 1, because 1 · e¹ = e. The row
  // names say which series supplies the start value, so a change to the limits between the series
  // should keep a row for each.
  const std::vector<LambertCase> cases = {
      {"zero", 0.0, 0.0},
      {"e", 2.718281828459045, 1.0},
      {"one (omega constant)", 1.0, 0.5671432904097838},
      {"negative, zero series", -0.1, -0.11183255915896297},
      {"negative, near branch point", -0.3, -0.4894022271802149},
      {"positive, zero series", 0.2, 0.16891597349910956},
      {"large series", 100.0, 3.3856301402900502},
      {"very large", 1e6, 11.383358086140053},
      // These two end in a swing between neighbouring doubles, not an exact fixed point.
      {"oscillating, large series", 10.0, 1.7455280027406994},
      {"oscillating, zero series", 0.3, 0.23675531078855933},
  };
  for (const auto& c : cases) {
    double w = NSMath::Advanced::LambertW(c.x);
    EXPECT_NEAR(w, c.expected, 1e-12) << c.name;
    // Puts the result back into the defining equation. The tolerance grows with x above 1, as
    // rounding does: for 1e6 it is 1e-6, while for small x it stays at 1e-12.
    EXPECT_NEAR(w * std::exp(w), c.x, 1e-12 * std::max(1.0, std::fabs(c.x))) << c.name;
  }
}

TEST(NSMathLambertW, BranchPointTakesSeriesWithoutRefinement) {
  // The lowest x with a real answer: w = -1 gives -1 · e⁻¹. The result must equal the series
  // exactly, which shows that no refinement step was applied to it.
  const double x = -NSMath::Advanced::EI;
  EXPECT_DOUBLE_EQ(NSMath::Advanced::LambertW(x), NSMath::Advanced::Lambert_SeriesSmall(x));
  EXPECT_NEAR(NSMath::Advanced::LambertW(x), -1.0, 1e-9);
  // Just inside the unrefined band the series alone is still close to -1.
  EXPECT_NEAR(NSMath::Advanced::LambertW(x + 5e-7), -1.0, 2e-3);
}

TEST(NSMathLambertW, BeyondMinusOneOverERefused) {
  try {
    // w · e^w never falls below -1/e ≈ -0.368, so there is no real answer for -0.5. The FAIL after
    // it is reached only if nothing was thrown.
    NSMath::Advanced::LambertW(-0.5);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("x:-0.5"), std::string::npos) << e.what();
  }
  // Even a step of 1e-12 below the limit is refused, so the bound is not softened by a tolerance.
  EXPECT_THROW(NSMath::Advanced::LambertW(-NSMath::Advanced::EI - 1e-12), std::out_of_range);
}

TEST(NSMathLambertW, RefinementThatNeverSettlesThrows) {
  try {
    // Each step computed from NaN is NaN again and never equals the one before, so the iteration
    // cannot settle and has to end with an error instead of looping forever.
    NSMath::Advanced::Lambert_Halley(std::nan(""), 0.5);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NonconvergenceException");
  }
  // NaN is not less than the lower limit, so it is not caught as out of range and fails in the
  // refinement instead. The two error types are unrelated below std::exception, so this check
  // tells them apart.
  EXPECT_THROW(NSMath::Advanced::LambertW(std::nan("")), std::runtime_error);
}

TEST(NSMathLambertW, SeriesStartValues) {
  // The terms are x - x² + 3/2 x³ - 8/3 x⁴, about 0.271 at 0.5. The true value is near 0.352, so
  // this series is only a start for the refinement.
  EXPECT_DOUBLE_EQ(NSMath::Advanced::Lambert_SeriesZero(0.5), 0.5 - 0.25 + 1.5 * 0.125 - (8.0 / 3.0) * 0.0625);
  // The series for large x is built from ln x and ln ln x, so it needs x above 1. At 100 the
  // logarithms are about 4.605 and 1.527.
  const double l1 = std::log(100.0), l2 = std::log(l1);
  EXPECT_DOUBLE_EQ(NSMath::Advanced::Lambert_SeriesLarge(100.0), l1 - l2 + l2 / l1 + l2 * (l2 - 2) / (2 * l1 * l1));
  int a = 1, b = 2;
  NSMath::Advanced::Global::Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

}  // namespace
