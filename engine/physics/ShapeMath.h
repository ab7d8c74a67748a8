#pragma once
// Closest-point and ray helpers shared by the colliders and the physics step.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine::shape_math {

Vector3 closestOnSegment(Vector3 a, Vector3 b, Vector3 p);
// Closest points c1 on p1-q1 and c2 on p2-q2.
void closestBetweenSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);
Vector3 closestOnBox(Vector3 center, Quaternion rotation, Vector3 half, Vector3 p);

// Entry distance along a unit direction, or a negative value when the ray
// misses or starts inside.
float raySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius);
float rayCapsule(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, float radius);
float rayBox(Vector3 origin, Vector3 dir, Vector3 center, Quaternion rotation, Vector3 half, Vector3& normal);

}  // namespace engine::shape_math
