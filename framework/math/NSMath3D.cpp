/*
 * Geometry on vectors, planes, lines and rotations, followed by helpers that need scene objects,
 * the clock or the main camera. The geometric functions build on one another: segment tests
 * combine the closest-points solver with the side-of-segment code, and plane projection uses the
 * signed distance. Several expect unit vectors and do not normalise them. State is kept between
 * calls in two places: a hidden parent and child pair that TransformWithParent poses, and the
 * sample registers of the two acceleration estimates, which all callers share.
 */
#include "framework/math/NSMath3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Scales by the ratio of new to old length: (3,4,0) with size 5 has length 5, so the factor is 2
// and the result (6,8,0). A negative size shortens, and beyond the old length it reverses the
// vector. The vector must not be zero, since its length is the divisor.
Vector3 NSMath3D::AddVectorLength(Vector3 vector, float size) {
  float magnitude = vector.magnitude();
  return vector * ((magnitude + size) / magnitude);
}

// A negative size reverses the direction; LinePlaneIntersection and ProjectPointOnPlane use this
// to step backwards.
Vector3 NSMath3D::SetVectorLength(Vector3 vector, float size) { return vector.normalized() * size; }

// Gives the turn that leads from A to B, expressed in A's local frame, so AddRotation(A, result)
// is B again. The later rotation comes first in the argument list.
Quaternion NSMath3D::SubtractRotation(Quaternion B, Quaternion A) { return Quaternion::inverse(A) * B; }

Quaternion NSMath3D::AddRotation(Quaternion A, Quaternion B) { return A * B; }

Vector3 NSMath3D::TransformDirectionMath(Quaternion rotation, Vector3 vector) { return rotation * vector; }

Vector3 NSMath3D::InverseTransformDirectionMath(Quaternion rotation, Vector3 vector) {
  return Quaternion::inverse(rotation) * vector;
}

// For unit quaternions the product reduces to to * inverse(from) * vector: the vector is taken
// into the local space of from and brought out through to, as if fixed to an object that turned
// between them.
Vector3 NSMath3D::RotateVectorFromTo(Quaternion from, Quaternion to, Vector3 vector) {
  Quaternion inverseFrom = Quaternion::inverse(from);
  Quaternion relative = inverseFrom * to;
  return from * (relative * (inverseFrom * vector));
}

bool NSMath3D::PlanePlaneIntersection(Vector3& linePoint, Vector3& lineVec, Vector3 plane1Normal,
                                      Vector3 plane1Position, Vector3 plane2Normal, Vector3 plane2Position) {
  linePoint = Vector3::zero();
  lineVec = Vector3::cross(plane1Normal, plane2Normal);
  // A vector in plane 2 that points towards the line.
  Vector3 ldir = Vector3::cross(plane2Normal, lineVec);
  // For unit normals this equals the squared sine of the angle between the planes, so the limit
  // below rejects planes within about 4.4 degrees of parallel. lineVec has been written by then
  // even when the answer is false.
  float denominator = Vector3::dot(plane1Normal, ldir);
  // Nearly parallel planes meet far away, if at all.
  if (std::fabs(denominator) <= 0.006f) return false;
  Vector3 plane1ToPlane2 = plane1Position - plane2Position;
  float t = Vector3::dot(plane1Normal, plane1ToPlane2) / denominator;
  linePoint = plane2Position + ldir * t;
  return true;
}

// lineVec must have length 1, because the quotient counts multiples of lineVec while
// SetVectorLength sets an absolute length. From (0,5,0) along (0,-1,0) to the plane through the
// origin with normal (0,1,0), the quotient is -5 / -1 = 5 and the hit is the origin.
bool NSMath3D::LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec, Vector3 planeNormal,
                                     Vector3 planePoint) {
  intersection = Vector3::zero();
  float numerator = Vector3::dot(planePoint - linePoint, planeNormal);
  float denominator = Vector3::dot(lineVec, planeNormal);
  // A line lying in the plane also ends here, with intersection left at zero.
  if (denominator == 0.f) return false;
  intersection = linePoint + SetVectorLength(lineVec, numerator / denominator);
  return true;
}

bool NSMath3D::LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                                    Vector3 lineVec2) {
  intersection = Vector3::zero();
  Vector3 lineVec3 = linePoint2 - linePoint1;
  Vector3 crossVec1and2 = Vector3::cross(lineVec1, lineVec2);
  Vector3 crossVec3and2 = Vector3::cross(lineVec3, lineVec2);
  // The triple product is 0 when both lines lie in one plane; skew lines are rejected. It grows
  // with the lengths of the vectors, so the tolerance is not a plain distance.
  float planarFactor = Vector3::dot(lineVec3, crossVec1and2);
  if (planarFactor >= 0.00001f || planarFactor <= -0.00001f) return false;
  // Exactly parallel vectors make this 0 / 0, a NaN that fails both comparisons below and so
  // returns false.
  float s = Vector3::dot(crossVec3and2, crossVec1and2) / crossVec1and2.sqrMagnitude();
  // The hit must lie between linePoint1 and linePoint1 + lineVec1, while the second line counts as
  // endless both ways. For (0,0,0) with (2,0,0) against (1,1,0) with (0,1,0), s is 0.5 and the hit
  // (1,0,0), although it lies behind linePoint2.
  if (s >= 0.f && s <= 1.f) {
    intersection = linePoint1 + lineVec1 * s;
    return true;
  }
  return false;
}

bool NSMath3D::ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2, Vector3 linePoint1,
                                       Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2) {
  closestPointLine1 = Vector3::zero();
  closestPointLine2 = Vector3::zero();
  float a = Vector3::dot(lineVec1, lineVec1);
  float b = Vector3::dot(lineVec1, lineVec2);
  float e = Vector3::dot(lineVec2, lineVec2);
  float d = a * e - b * b;
  // d is 0 for parallel lines or a zero direction, where no single closest pair exists; both
  // outputs stay at zero.
  if (d == 0.f) return false;
  Vector3 r = linePoint1 - linePoint2;
  float c = Vector3::dot(lineVec1, r);
  float f = Vector3::dot(lineVec2, r);
  float s = (b * f - c * e) / d;
  float t = (a * f - c * b) / d;
  // s and t count multiples of the direction vectors, so these need not be unit vectors.
  closestPointLine1 = linePoint1 + lineVec1 * s;
  closestPointLine2 = linePoint2 + lineVec2 * t;
  return true;
}

// lineVec must have length 1. With (2,0,0) instead of (1,0,0), a point 3 units along would be
// projected to 12, since the length enters twice.
Vector3 NSMath3D::ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
  float t = Vector3::dot(point - linePoint, lineVec);
  return linePoint + lineVec * t;
}

Vector3 NSMath3D::ProjectPointOnLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
  Vector3 vector = linePoint2 - linePoint1;
  Vector3 projected = ProjectPointOnLine(linePoint1, vector.normalized(), point);
  // The projection falls on the endless line, so the side code pulls it back to the nearer end
  // when it lies outside.
  switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected)) {
    case 0: return projected;
    case 1: return linePoint1;
    default: return linePoint2;
  }
}

// Answers 0 within the segment, 1 before linePoint1 and 2 beyond linePoint2, for a point already
// on the line. A point at linePoint1 gives 1 but one at linePoint2 gives 0, so the ends are not
// treated alike in AreLineSegmentsCrossing.
int NSMath3D::PointOnWhichSideOfLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
  Vector3 lineVec = linePoint2 - linePoint1;
  Vector3 pointVec = point - linePoint1;
  if (Vector3::dot(pointVec, lineVec) <= 0.f) return 1;
  return pointVec.magnitude() <= lineVec.magnitude() ? 0 : 2;
}

Vector3 NSMath3D::ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
  float distance = -SignedDistancePlanePoint(planeNormal, planePoint, point);
  return point + SetVectorLength(planeNormal, distance);
}

// Positive on the side the normal points to. planeNormal must have length 1, or the result is
// scaled by its length and ProjectPointOnPlane misses the plane.
float NSMath3D::SignedDistancePlanePoint(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
  return Vector3::dot(planeNormal, point - planePoint);
}

Vector3 NSMath3D::ProjectVectorOnPlane(Vector3 planeNormal, Vector3 vector) {
  // Takes away the part along the normal, which must be a unit vector for that part to vanish.
  return vector - planeNormal * Vector3::dot(vector, planeNormal);
}

// The sign tells on which side of vectorA vectorB lies: with normal (0,1,0) and vectorA (0,0,1),
// vectorB (1,0,0) gives 1 and (-1,0,0) gives -1.
float NSMath3D::SignedDotProduct(Vector3 vectorA, Vector3 vectorB, Vector3 normal) {
  return Vector3::dot(Vector3::cross(normal, vectorA), vectorB);
}

float NSMath3D::SignedVectorAngle(Vector3 referenceVector, Vector3 otherVector, Vector3 normal) {
  Vector3 perpVector = Vector3::cross(normal, referenceVector);
  float angle = Vector3::angle(referenceVector, otherVector);
  // A zero dot product counts as positive, so exactly opposite vectors give a positive angle.
  return angle * (Vector3::dot(perpVector, otherVector) >= 0.f ? 1.f : -1.f);
}

// In radians, for unit vectors: 0 when the vector lies in the plane, a quarter turn when it runs
// along the normal.
float NSMath3D::AngleVectorPlane(Vector3 vector, Vector3 normal) {
  float dot = Vector3::dot(vector, normal);
  return 1.5707964f - std::acos(dot);
}

float NSMath3D::DotProductAngle(Vector3 vec1, Vector3 vec2) {
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
  // NaN.
  float dot = std::clamp(Vector3::dot(vec1, vec2), -1.f, 1.f);
  return std::acos(dot);
}

void NSMath3D::PlaneFrom3Points(Vector3& planeNormal, Vector3& planePoint, Vector3 pointA, Vector3 pointB,
                                Vector3 pointC) {
  Vector3 lineAB = pointB - pointA;
  Vector3 lineAC = pointC - pointA;
  // The order of the points sets the side: swapping pointB and pointC reverses the normal.
  planeNormal = Vector3::cross(lineAB, lineAC).normalized();
  // The medians cross at the centroid.
  Vector3 middleAB = pointA + lineAB / 2.f;
  Vector3 middleAC = pointA + lineAC / 2.f;
  Vector3 medianFromC = pointC - middleAB;
  Vector3 medianFromB = pointB - middleAC;
  Vector3 unused;
  // The result is not checked: for points on one line the medians are parallel, and when the
  // solver finds that, planePoint is zero.
  ClosestPointsOnTwoLines(planePoint, unused, middleAB, medianFromC, middleAC, medianFromB);
}

Vector3 NSMath3D::GetForwardVector(Quaternion q) { return q * Vector3::forward(); }

Vector3 NSMath3D::GetUpVector(Quaternion q) { return q * Vector3::up(); }

Vector3 NSMath3D::GetRightVector(Quaternion q) { return q * Vector3::right(); }

// Columns 2 and 1 are taken as the forward and up axes, so column 0 is not read.
Quaternion NSMath3D::QuaternionFromMatrix(const Matrix4x4& m) {
  return Quaternion::lookRotation(m.column3(2), m.column3(1));
}

Vector3 NSMath3D::PositionFromMatrix(const Matrix4x4& m) { return m.column3(3); }

// The opposite corner rectC comes second, before the neighbours rectB and rectD, unlike in
// IsLineInRectangle. The point should lie in the rectangle's plane, since an offset from it enters
// both distances.
bool NSMath3D::IsPointInRectangle(Vector3 point, Vector3 rectA, Vector3 rectC, Vector3 rectB, Vector3 rectD) {
  Vector3 vector = rectC - rectA;
  float size = -(vector.magnitude() / 2.f);
  // Shortening the diagonal by half its length leads to the centre.
  Vector3 middle = rectA + AddVectorLength(vector, size);
  Vector3 vectorX = rectB - rectA;
  float width = vectorX.magnitude() / 2.f;
  Vector3 vectorY = rectD - rectA;
  float height = vectorY.magnitude() / 2.f;
  Vector3 linePoint = ProjectPointOnLine(middle, vectorX.normalized(), point);
  // The distance to the centre line along X is measured across it, so it is compared with the half
  // height; px goes with the half width.
  float py = (linePoint - point).magnitude();
  linePoint = ProjectPointOnLine(middle, vectorY.normalized(), point);
  float px = (linePoint - point).magnitude();
  return px <= width && py <= height;
}

bool NSMath3D::IsLineInRectangle(Vector3 linePoint1, Vector3 linePoint2, Vector3 rectA, Vector3 rectB, Vector3 rectC,
                                 Vector3 rectD) {
  // The ends are tested first because a segment wholly inside crosses no edge.
  if (IsPointInRectangle(linePoint1, rectA, rectC, rectB, rectD)) return true;
  if (IsPointInRectangle(linePoint2, rectA, rectC, rectB, rectD)) return true;
  bool crossing = false;
  crossing |= AreLineSegmentsCrossing(linePoint1, linePoint2, rectA, rectB);
  crossing |= AreLineSegmentsCrossing(linePoint1, linePoint2, rectB, rectC);
  crossing |= AreLineSegmentsCrossing(linePoint1, linePoint2, rectC, rectD);
  crossing |= AreLineSegmentsCrossing(linePoint1, linePoint2, rectD, rectA);
  return crossing;
}

bool NSMath3D::AreLineSegmentsCrossing(Vector3 pointA1, Vector3 pointA2, Vector3 pointB1, Vector3 pointB2) {
  Vector3 closestPointA, closestPointB;
  Vector3 lineVecA = pointA2 - pointA1;
  Vector3 lineVecB = pointB2 - pointB1;
  // Parallel segments answer false here, even when they overlap.
  if (!ClosestPointsOnTwoLines(closestPointA, closestPointB, pointA1, lineVecA.normalized(), pointB1,
                               lineVecB.normalized()))
    return false;
  int sideA = PointOnWhichSideOfLineSegment(pointA1, pointA2, closestPointA);
  int sideB = PointOnWhichSideOfLineSegment(pointB1, pointB2, closestPointB);
  // The gap between the two closest points is not measured, so the segments are expected to lie in
  // one plane.
  return sideA == 0 && sideB == 0;
}

// Writes each endless line as a*x + b*y = c and solves the pair by Cramer's rule. For (0,0)-(2,2)
// and (0,2)-(2,0), delta is -8 and both numerators are -8, so the lines meet at (1,1). On false
// the intersection holds NaN.
bool NSMath3D::LineIntersectionPoint(Vector2 ps1, Vector2 pe1, Vector2 ps2, Vector2 pe2, Vector2& intersection) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  intersection = {nan, nan};
  float a1 = pe1.y - ps1.y;
  float b1 = ps1.x - pe1.x;
  float c1 = a1 * ps1.x + b1 * ps1.y;
  float a2 = pe2.y - ps2.y;
  float b2 = ps2.x - pe2.x;
  float c2 = a2 * ps2.x + b2 * ps2.y;
  float delta = a1 * b2 - a2 * b1;
  if (delta == 0.f) return false;
  intersection = {(b2 * c1 - b1 * c2) / delta, (a1 * c2 - a2 * c1) / delta};
  return true;
}

bool NSMath3D::LineIntersection3DPointXZ(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2, Vector3& intersection) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  intersection = {nan, nan, nan};
  Vector2 hit;
  if (!LineIntersectionPoint({a1.x, a1.z}, {a2.x, a2.z}, {b1.x, b1.z}, {b2.x, b2.z}, hit)) return false;
  // Z travelled in the y slot of the 2D test and returns to z here; the heights of the inputs are
  // ignored and the result lies at 0.
  intersection = {hit.x, 0.f, hit.y};
  return true;
}

Vector3 NSMath3D::RotDiffToSpeedVec(Quaternion rotation, float deltaTime) {
  Vector3 e = rotation.eulerAngles();
  // Reads angles above 180 as negative turns: 350 becomes -10, which over 0.5 s is a speed of -20.
  // A turn of more than half a circle between samples is therefore read as the shorter one the
  // other way.
  auto fold = [](float a) { return a > 180.f ? a - 360.f : a; };
  return {fold(e.x) / deltaTime, fold(e.y) / deltaTime, fold(e.z) / deltaTime};
}

float NSMath3D::LinearFunction2DBasic(float x, float Qx, float Qy) { return (Qy / Qx) * x; }

float NSMath3D::LinearFunction2DFull(float x, float Px, float Py, float Qx, float Qy) {
  // Not limited to the stretch between P and Q, and Qx must differ from Px. Through (1,2) and
  // (3,6), x = 2 gives 4 / 2 * 1 + 2 = 4.
  return (Qy - Py) / (Qx - Px) * (x - Px) + Py;
}

// --- scene objects ---

namespace {
// A static inside a function is built on first use, so it does not depend on the initialisation
// order of other source files.
engine::Handle<engine::SceneObject>& parentHandle() {
  static engine::Handle<engine::SceneObject> h;
  return h;
}
engine::Handle<engine::SceneObject>& childHandle() {
  static engine::Handle<engine::SceneObject> h;
  return h;
}
}  // namespace

// One register serves all callers, so sampling two objects in turn would mix their positions.
std::vector<Vector3> NSMath3D::positionRegister;
std::vector<float> NSMath3D::posTimeRegister;
int NSMath3D::positionSamplesTaken = 0;
std::vector<Quaternion> NSMath3D::rotationRegister;
std::vector<float> NSMath3D::rotTimeRegister;
int NSMath3D::rotationSamplesTaken = 0;

void NSMath3D::Init() {
  if (parentHandle() && childHandle()) return;
  // Reached when at least one of the pair is gone; a parent that is left is removed so that the
  // new pair replaces it.
  if (auto* old = parentHandle().get()) engine::SceneObject::destroyImmediate(old);
  auto* parent = engine::SceneObject::create("Math3d_TempParent");
  auto* child = engine::SceneObject::create("Math3d_TempChild", &parent->transform());
  parent->markSurvivesLoad();
  // Out of sight of lookups by name; transforms work on inactive objects all the same.
  parent->setActive(false);
  parentHandle() = parent;
  childHandle() = child;
}

engine::Transform* NSMath3D::tempParent() {
  Init();
  return &parentHandle()->transform();
}

engine::Transform* NSMath3D::tempChild() {
  Init();
  return &childHandle()->transform();
}

void NSMath3D::LookRotationExtended(engine::SceneObject& object, Vector3 alignWithVector, Vector3 alignWithNormal,
                                    Vector3 customForward, Vector3 customUp) {
  Quaternion rotationA = Quaternion::lookRotation(alignWithVector, alignWithNormal);
  Quaternion rotationB = Quaternion::lookRotation(customForward, customUp);
  // The inverse first carries the custom forward and up onto the standard axes, and rotationA then
  // carries those onto the wanted directions.
  object.transform().setRotation(rotationA * Quaternion::inverse(rotationB));
}

// Lets the transform hierarchy do the arithmetic: the child is posed while the parent stands in
// its start pose, and moving the parent then carries it along. The parent must be posed first,
// since moving it later would shift the child too, and unit scales keep an old scale out of the
// offset.
void NSMath3D::TransformWithParent(Quaternion& childRotation, Vector3& childPosition, Quaternion parentRotation,
                                   Vector3 parentPosition, Quaternion startParentRotation, Vector3 startParentPosition,
                                   Quaternion startChildRotation, Vector3 startChildPosition) {
  engine::Transform* parent = tempParent();
  engine::Transform* child = tempChild();
  parent->setPosition(startParentPosition);
  parent->setRotation(startParentRotation);
  parent->setLocalScale(Vector3::one());
  child->setPosition(startChildPosition);
  child->setRotation(startChildRotation);
  child->setLocalScale(Vector3::one());
  parent->setPosition(parentPosition);
  parent->setRotation(parentRotation);
  childRotation = child->rotation();
  childPosition = child->position();
}

void NSMath3D::PreciseAlign(engine::SceneObject& object, Vector3 alignWithVector, Vector3 alignWithNormal,
                            Vector3 alignWithPosition, Vector3 triangleForward, Vector3 triangleNormal,
                            Vector3 trianglePosition) {
  LookRotationExtended(object, alignWithVector, alignWithNormal, triangleForward, triangleNormal);
  // Must follow the rotation, because the global place of the triangle's point depends on it; the
  // remaining gap is then closed by a move alone.
  Vector3 trianglePositionGlobal = object.transform().transformPoint(trianglePosition);
  object.transform().translate(alignWithPosition - trianglePositionGlobal, true);
}

void NSMath3D::VectorsToTransform(engine::SceneObject& object, Vector3 positionVector, Vector3 directionVector,
                                  Vector3 normalVector) {
  object.transform().setPosition(positionVector);
  object.transform().setRotation(Quaternion::lookRotation(directionVector, normalVector));
}

// --- sampled accelerations ---

namespace {

// Moves every entry one place toward the start and puts the new sample last.
template <typename T>
void pushSample(std::vector<T>& values, std::vector<float>& times, T value, int samples) {
  // The first call fixes the register's length. A later call with another samples value changes
  // only the count its caller waits for, so the value should stay the same.
  if (values.empty()) {
    values.assign(static_cast<size_t>(samples), T{});
    times.assign(static_cast<size_t>(samples), 0.f);
  }
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    values[i] = values[i + 1];
    times[i] = times[i + 1];
  }
  values.back() = value;
  times.back() = engine::Time::time();
}

// The average speed change between neighbouring samples belongs to one sample
// interval; dividing it by the whole span instead would shrink the result by
// the number of intervals.
float meanInterval(const std::vector<float>& t) { return (t.back() - t.front()) / static_cast<float>(t.size() - 1); }

}  // namespace

// Averages the changes between neighbouring speeds and divides by the mean sample interval.
// Positions 0, 1 and 4 along x at times 0, 1 and 2 give speeds 1 and 3, one change of 2 and an
// acceleration of 2.
bool NSMath3D::LinearAcceleration(Vector3& vector, Vector3 position, int samples) {
  vector = Vector3::zero();
  // Two speeds, hence three positions, are the least that show a change.
  if (samples < 3) samples = 3;
  pushSample(positionRegister, posTimeRegister, position, samples);
  ++positionSamplesTaken;
  // Until then the register still holds zeros from its first filling, which would count as real
  // positions.
  if (positionSamplesTaken < samples) return false;
  const auto& p = positionRegister;
  const auto& t = posTimeRegister;
  size_t n = p.size();
  Vector3 sum;
  for (size_t i = 2; i < n; ++i) {
    float dt1 = t[i - 1] - t[i - 2];
    float dt2 = t[i] - t[i - 1];
    // Two samples taken at the same clock time have no speed; the answer stays false until that
    // pair has moved out of the register.
    if (dt1 == 0.f || dt2 == 0.f) return false;
    Vector3 s1 = (p[i - 1] - p[i - 2]) / dt1;
    Vector3 s2 = (p[i] - p[i - 1]) / dt2;
    sum += s2 - s1;
  }
  vector = sum / static_cast<float>(n - 2) / meanInterval(t);
  return true;
}

// Works as LinearAcceleration does, on its own registers, with the turn between neighbouring
// rotations in place of the step between positions.
bool NSMath3D::AngularAcceleration(Vector3& vector, Quaternion rotation, int samples) {
  vector = Vector3::zero();
  if (samples < 3) samples = 3;
  pushSample(rotationRegister, rotTimeRegister, rotation, samples);
  ++rotationSamplesTaken;
  if (rotationSamplesTaken < samples) return false;
  const auto& r = rotationRegister;
  const auto& t = rotTimeRegister;
  size_t n = r.size();
  Vector3 sum;
  for (size_t i = 2; i < n; ++i) {
    float dt1 = t[i - 1] - t[i - 2];
    float dt2 = t[i] - t[i - 1];
    if (dt1 == 0.f || dt2 == 0.f) return false;
    // The later rotation goes first, so the speed is positive in the direction of the actual turn.
    Vector3 s1 = RotDiffToSpeedVec(SubtractRotation(r[i - 1], r[i - 2]), dt1);
    Vector3 s2 = RotDiffToSpeedVec(SubtractRotation(r[i], r[i - 1]), dt2);
    sum += s2 - s1;
  }
  vector = sum / static_cast<float>(n - 2) / meanInterval(t);
  return true;
}

namespace {
// The main camera, or null with a warning naming the caller.
engine::Camera* screenCamera(const char* caller) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) engine::Log::warning("NSMath3D::{}: no main camera", caller);
  return camera;
}
}  // namespace

float NSMath3D::MouseDistanceToLine(Vector3 linePoint1, Vector3 linePoint2) {
  engine::Camera* camera = screenCamera("MouseDistanceToLine");
  // Infinity makes a test for being close to the line fail when there is no camera.
  if (!camera) return std::numeric_limits<float>::infinity();
  Vector3 mouse = engine::EventSystem::shared().pointerPosition();
  Vector3 s1 = camera->worldToScreenPoint(linePoint1);
  Vector3 s2 = camera->worldToScreenPoint(linePoint2);
  Vector3 projected = ProjectPointOnLineSegment(s1, s2, mouse);
  // The z left from the projection is dropped so that it does not add to the distance on screen.
  projected.z = 0.f;
  return (projected - mouse).magnitude();
}

float NSMath3D::MouseDistanceToCircle(Vector3 point, float radius) {
  engine::Camera* camera = screenCamera("MouseDistanceToCircle");
  if (!camera) return std::numeric_limits<float>::infinity();
  Vector3 mouse = engine::EventSystem::shared().pointerPosition();
  Vector3 p = camera->worldToScreenPoint(point);
  p.z = 0.f;
  // Negative inside the circle. The radius is subtracted from a screen distance, so it must be in
  // screen units, not world units.
  return (p - mouse).magnitude() - radius;
}
