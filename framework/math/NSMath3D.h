#pragma once
// 3D geometry helpers: vector length changes, rotation arithmetic, plane and
// line intersections, projections, signed angles, rectangle tests and
// matrix read-outs. Angles are degrees unless a function says radians.
#include <array>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class NSMath3D {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;
  using Quaternion = engine::Quaternion;

  // 4x4 float matrix stored as four columns of four floats.
  struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> columns{};
    float& at(int row, int column) { return columns[column][row]; }
    float at(int row, int column) const { return columns[column][row]; }
    Vector3 column3(int column) const { return {columns[column][0], columns[column][1], columns[column][2]}; }
  };

  static Vector3 AddVectorLength(Vector3 vector, float size);
  static Vector3 SetVectorLength(Vector3 vector, float size);

  // inverse(A) · B
  static Quaternion SubtractRotation(Quaternion B, Quaternion A);
  // A · B
  static Quaternion AddRotation(Quaternion A, Quaternion B);
  static Vector3 TransformDirectionMath(Quaternion rotation, Vector3 vector);
  static Vector3 InverseTransformDirectionMath(Quaternion rotation, Vector3 vector);
  static Vector3 RotateVectorFromTo(Quaternion from, Quaternion to, Vector3 vector);

  static bool PlanePlaneIntersection(Vector3& linePoint, Vector3& lineVec, Vector3 plane1Normal, Vector3 plane1Position,
                                     Vector3 plane2Normal, Vector3 plane2Position);
  static bool LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec, Vector3 planeNormal,
                                    Vector3 planePoint);
  // Only coplanar lines whose crossing lies within the first direction vector (0 ≤ s ≤ 1).
  static bool LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                                   Vector3 lineVec2);
  // False (both zero) for parallel lines.
  static bool ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2, Vector3 linePoint1,
                                      Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2);

  // lineVec is expected to have length 1.
  static Vector3 ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point);
  static Vector3 ProjectPointOnLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point);
  // 0: on the segment, 1: on the side of linePoint1, 2: beyond linePoint2.
  static int PointOnWhichSideOfLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point);
  // Screen distance from the pointer to the segment p1-p2 (world points seen by the main camera).
  // Without a main camera there is no screen: the distance is infinite (and a warning logged).
  static float MouseDistanceToLine(Vector3 linePoint1, Vector3 linePoint2);
  // Screen distance from the pointer to a circle of `radius` pixels around a world point.
  static float MouseDistanceToCircle(Vector3 point, float radius);
  static Vector3 ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point);
  static float SignedDistancePlanePoint(Vector3 planeNormal, Vector3 planePoint, Vector3 point);
  static Vector3 ProjectVectorOnPlane(Vector3 planeNormal, Vector3 vector);

  static float SignedDotProduct(Vector3 vectorA, Vector3 vectorB, Vector3 normal);
  // Degrees, negative when `other` lies clockwise of `reference` seen along -normal.
  static float SignedVectorAngle(Vector3 referenceVector, Vector3 otherVector, Vector3 normal);
  // Radians.
  static float AngleVectorPlane(Vector3 vector, Vector3 normal);
  // Radians.
  static float DotProductAngle(Vector3 vec1, Vector3 vec2);

  // planePoint is the centroid of the triangle.
  static void PlaneFrom3Points(Vector3& planeNormal, Vector3& planePoint, Vector3 pointA, Vector3 pointB,
                               Vector3 pointC);

  static Vector3 GetForwardVector(Quaternion q);
  static Vector3 GetUpVector(Quaternion q);
  static Vector3 GetRightVector(Quaternion q);
  static Quaternion QuaternionFromMatrix(const Matrix4x4& m);
  static Vector3 PositionFromMatrix(const Matrix4x4& m);

  // rectC is the corner opposite rectA.
  static bool IsPointInRectangle(Vector3 point, Vector3 rectA, Vector3 rectC, Vector3 rectB, Vector3 rectD);
  // Corners in order round the rectangle.
  static bool IsLineInRectangle(Vector3 linePoint1, Vector3 linePoint2, Vector3 rectA, Vector3 rectB, Vector3 rectC,
                                Vector3 rectD);
  static bool AreLineSegmentsCrossing(Vector3 pointA1, Vector3 pointA2, Vector3 pointB1, Vector3 pointB2);

  // Lines through two points each in the plane; intersection is NaN when they are parallel.
  static bool LineIntersectionPoint(Vector2 ps1, Vector2 pe1, Vector2 ps2, Vector2 pe2, Vector2& intersection);
  // The same on the x/z parts; the result has y = 0.
  static bool LineIntersection3DPointXZ(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2, Vector3& intersection);

  // Scene-object alignment. The object's world rotation becomes the look rotation
  // (alignWithVector, alignWithNormal) with the custom axes turned away first.
  static void LookRotationExtended(engine::SceneObject& object, Vector3 alignWithVector, Vector3 alignWithNormal,
                                   Vector3 customForward, Vector3 customUp);
  // Where a child placed at its start pose under a parent at its start pose ends
  // up once the parent moves to the given pose (both at scale 1).
  static void TransformWithParent(Quaternion& childRotation, Vector3& childPosition, Quaternion parentRotation,
                                  Vector3 parentPosition, Quaternion startParentRotation, Vector3 startParentPosition,
                                  Quaternion startChildRotation, Vector3 startChildPosition);
  // Aligns the object's local triangle (forward, normal, position) with the given world ones.
  static void PreciseAlign(engine::SceneObject& object, Vector3 alignWithVector, Vector3 alignWithNormal,
                           Vector3 alignWithPosition, Vector3 triangleForward, Vector3 triangleNormal,
                           Vector3 trianglePosition);
  static void VectorsToTransform(engine::SceneObject& object, Vector3 positionVector, Vector3 directionVector,
                                 Vector3 normalVector);

  // Sampled accelerations: each call adds one sample at the engine's current
  // time; false until `samples` (at least 3) were taken or when two samples share a time.
  static bool LinearAcceleration(Vector3& vector, Vector3 position, int samples);
  static bool AngularAcceleration(Vector3& vector, Quaternion rotation, int samples);

  // Creates the two helper objects of TransformWithParent (again, after they were destroyed).
  static void Init();

  // Euler angles of a rotation, each folded into -180..180, per second.
  static Vector3 RotDiffToSpeedVec(Quaternion rotation, float deltaTime);

  static float LinearFunction2DBasic(float x, float Qx, float Qy);
  static float LinearFunction2DFull(float x, float Px, float Py, float Qx, float Qy);

  // Sample histories of the acceleration functions; they keep the size of their first use.
  static std::vector<Vector3> positionRegister;
  static std::vector<float> posTimeRegister;
  static int positionSamplesTaken;
  static std::vector<Quaternion> rotationRegister;
  static std::vector<float> rotTimeRegister;
  static int rotationSamplesTaken;
  // Helper objects "Math3d_TempParent" and "Math3d_TempChild" (inactive, kept across scene loads).
  static engine::Transform* tempParent();
  static engine::Transform* tempChild();
};
