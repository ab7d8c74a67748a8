/*
 * Checks ray casts, bounds, motion and contacts by building small scenes and comparing the results
 * with values worked out by hand. The fixture holds an engine for each test and fixedSteps moves
 * its time forward, while Recorder, added to an object, turns contact callbacks into lines of text
 * to count. The helpers return colliders without a body, which take part as static shapes until a
 * test adds a RigidBody to their object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

struct PhysicsTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    // Gravity is set through a static call and GravityFallOverFixedSteps changes it to zero, so it
    // is put back before each test.
    Physics::setGravity({0.f, -9.81f, 0.f});
    engine.setFixedDeltaTime(0.02f);
  }
  // Steps exactly `n` fixed steps (one per frame).
  void fixedSteps(int n) {
    // The frame is as long as the fixed step, 0.02 s, so 50 calls make one second.
    for (int i = 0; i < n; ++i) engine.step(0.02f);
  }
};

// Writes down each contact as the kind of event and the other object's name, in order of arrival.
struct Recorder : Component, ContactListener {
  std::vector<std::string> seen;
  Contact last, firstEnter;
  void onContactEnter(const Contact& c) override {
    seen.push_back("enter " + c.otherCollider->object().name());
    // The line was just added, so a size of 1 means that this entry is the very first event.
    if (seen.size() == 1) firstEnter = c;
    last = c;
  }
  void onContactStay(const Contact& c) override {
    seen.push_back("stay " + c.otherCollider->object().name());
    last = c;
  }
  // Compares whole lines, so the text must hold both the event and the name, as in "enter ground".
  int count(const std::string& what) const { return int(std::count(seen.begin(), seen.end(), what)); }
};

SphereCollider* sphereAt(Vector3 p, float r, const char* name = "sphere") {
  auto* o = SceneObject::create(name);
  o->transform().setPosition(p);
  auto* s = o->addComponent<SphereCollider>();
  s->setRadius(r);
  return s;
}

BoxCollider* ground(float bounciness = 0.f, float friction = 0.6f) {
  auto* o = SceneObject::create("ground");
  o->transform().setPosition({0.f, -0.5f, 0.f});
  auto* box = o->addComponent<BoxCollider>();
  box->setSize({100.f, 1.f, 100.f});
  box->setMaterial({bounciness, friction, friction});
  return box;
}

// distance and normal are compared only for cases that expect a hit.
struct RayCase {
  const char* name;
  Ray ray;
  float maxDistance;
  bool hits;
  float distance;
  Vector3 normal;
};

TEST_F(PhysicsTest, RayCastsAgainstSphereAndCapsule) {
  Collider* sphere = sphereAt({0.f, 0.f, 5.f}, 1.f);
  auto* capObj = SceneObject::create("capsule");
  capObj->transform().setPosition({10.f, 0.f, 0.f});
  auto* capsule = capObj->addComponent<CapsuleCollider>();
  capsule->setRadius(0.5f);
  capsule->setHeight(3.f);  // segment from y = -1 to y = 1
  auto* lying = SceneObject::create("lying");
  lying->transform().setPosition({20.f, 0.f, 0.f});
  lying->transform().setEulerAngles({0.f, 0.f, 90.f});  // its axis now along x
  // The radius stays at its default. With height 4 the capsule reaches from x = 18 to 22, so the
  // ray from x = 30 meets its end after 8.
  auto* turned = lying->addComponent<CapsuleCollider>();
  turned->setHeight(4.f);

  // The ray from above has a direction of length 2 but still expects 9, so distances are in world
  // units. For the cap off axis, x is 0.3 from the axis and the radius is 0.5, so the surface lies
  // sqrt(0.25 - 0.09) = 0.4 above the cap's centre at y = 1. The ray meets it at 1.4 after 8.6,
  // with normal (0.3, 0.4) / 0.5 = (0.6, 0.8).
  const std::vector<std::pair<Collider*, RayCase>> cases = {
      {sphere, {"sphere head on", {{0, 0, 0}, {0, 0, 1}}, 100.f, true, 4.f, {0, 0, -1}}},
      {sphere, {"sphere from above", {{0, 10, 5}, {0, -2, 0}}, 100.f, true, 9.f, {0, 1, 0}}},
      {sphere, {"sphere grazing miss", {{1.01f, 0, 0}, {0, 0, 1}}, 100.f, false, 0.f, {}}},
      {sphere, {"sphere behind", {{0, 0, 0}, {0, 0, -1}}, 100.f, false, 0.f, {}}},
      {sphere, {"sphere too far", {{0, 0, 0}, {0, 0, 1}}, 3.9f, false, 0.f, {}}},
      {sphere, {"sphere from inside", {{0, 0, 5}, {0, 0, 1}}, 100.f, false, 0.f, {}}},
      {capsule, {"capsule side", {{10, 0.5f, -5}, {0, 0, 1}}, 100.f, true, 4.5f, {0, 0, -1}}},
      {capsule, {"capsule top cap", {{10, 10, 0}, {0, -1, 0}}, 100.f, true, 8.5f, {0, 1, 0}}},
      {capsule, {"capsule bottom cap, along axis", {{10, -10, 0}, {0, 1, 0}}, 100.f, true, 8.5f, {0, -1, 0}}},
      {capsule, {"capsule cap off axis", {{10.3f, 10, 0}, {0, -1, 0}}, 100.f, true, 9.f - 0.4f, {0.6f, 0.8f, 0}}},
      {capsule, {"capsule miss beside", {{10.6f, 10, 0}, {0, -1, 0}}, 100.f, false, 0.f, {}}},
      {capsule, {"capsule miss above cap", {{10, 1.6f, -5}, {0, 0, 1}}, 100.f, false, 0.f, {}}},
      {turned, {"turned capsule end", {{30, 0, 0}, {-1, 0, 0}}, 100.f, true, 8.f, {1, 0, 0}}},
      {turned, {"turned capsule side", {{21.4f, 5, 0}, {0, -1, 0}}, 100.f, true, 4.5f, {0, 1, 0}}},
  };
  for (const auto& [collider, c] : cases) {
    RaycastHit hit;
    bool got = collider->raycast(c.ray, hit, c.maxDistance);
    ASSERT_EQ(got, c.hits) << c.name;
    if (!got) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f) << c.name;
    EXPECT_EQ(hit.collider, collider) << c.name;
    // The direction is normalized first because a case may give one that is not of unit length.
    Vector3 expectedPoint = c.ray.origin + c.ray.direction.normalized() * c.distance;
    EXPECT_NEAR(Vector3::distance(hit.point, expectedPoint), 0.f, 1e-4f) << c.name;
  }
}

TEST_F(PhysicsTest, WorldRayCastTakesTheNearestCollider) {
  sphereAt({0.f, 0.f, 5.f}, 1.f, "near");
  sphereAt({0.f, 0.f, 9.f}, 1.f, "far");
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.f));
  EXPECT_EQ(hit.collider->object().name(), "near");
  EXPECT_FALSE(Physics::raycast({{0, 0, 0}, {0, 1, 0}}, hit, 100.f));
}

TEST_F(PhysicsTest, BoundsOfShapes) {
  auto* s = sphereAt({1.f, 2.f, 3.f}, 0.5f);
  s->transform().setLocalScale({2.f, 1.f, 1.f});
  Bounds b = s->bounds();
  EXPECT_EQ(b.center, (Vector3{1, 2, 3}));
  // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 2 = 1 along each
  // axis.
  EXPECT_EQ(b.extents, (Vector3{1, 1, 1}));
  auto* o = SceneObject::create("capsule");
  auto* c = o->addComponent<CapsuleCollider>();
  c->setDirection(2);
  c->setCenter({0.f, 1.f, 0.f});
  b = c->bounds();
  EXPECT_EQ(b.center, (Vector3{0, 1, 0}));
  // Direction 2 is the z axis, so the half height of 1 appears in z and the radius in x and y.
  EXPECT_EQ(b.extents, (Vector3{0.5f, 0.5f, 1.f}));
  EXPECT_THROW(c->setDirection(3), std::invalid_argument);
}

TEST_F(PhysicsTest, GravityFallOverFixedSteps) {
  auto* ball = sphereAt({0.f, 100.f, 0.f}, 0.5f, "ball");
  auto* body = ball->object().addComponent<RigidBody>();
  const int n = 50;
  fixedSteps(n);
  // Each step adds g·dt to the speed, then moves by the new speed.
  const float dt = 0.02f;
  EXPECT_NEAR(body->velocity().y, -9.81f * dt * n, 1e-3f);
  // The distances of the steps add up to g * dt * dt * (1 + 2 + ... + n). For 50 steps that is
  // 9.81 * 0.0004 * 1275, about 5.003, slightly more than the 4.905 of continuous motion.
  EXPECT_NEAR(ball->transform().position().y, 100.f - 9.81f * dt * dt * n * (n + 1) / 2.f, 1e-3f);

  Physics::setGravity({0.f, 0.f, 0.f});
  Vector3 before = ball->transform().position();
  // Without gravity the ball would still keep its falling speed, so that is cleared too before
  // checking that it stays put.
  body->setVelocity({});
  fixedSteps(5);
  EXPECT_EQ(ball->transform().position(), before);
}

TEST_F(PhysicsTest, DragKinematicAndGravityFlag) {
  auto* a = SceneObject::create("dragged")->addComponent<RigidBody>();
  a->setUseGravity(false);
  a->setDrag(1.f);
  a->setVelocity({10.f, 0.f, 0.f});
  auto* k = SceneObject::create("kinematic")->addComponent<RigidBody>();
  // Gravity is left on for this body, so it is the kinematic flag alone that keeps it in place.
  k->setKinematic(true);
  auto* f = SceneObject::create("floating")->addComponent<RigidBody>();
  f->setUseGravity(false);
  fixedSteps(10);
  // Each step keeps 1 - drag * dt = 0.98 of the speed, which leaves about 8.17 after ten steps.
  EXPECT_NEAR(a->velocity().x, 10.f * std::pow(0.98f, 10.f), 1e-3f);
  EXPECT_EQ(k->transform().position(), Vector3{});
  EXPECT_EQ(f->transform().position(), Vector3{});
  EXPECT_THROW(a->setMass(0.f), std::invalid_argument);
  EXPECT_THROW(a->setVelocity({std::nanf(""), 0.f, 0.f}), std::invalid_argument);
}

TEST_F(PhysicsTest, BallBouncesOffTheGround) {
  ground(1.f);
  auto* ball = sphereAt({0.f, 5.f, 0.f}, 0.5f, "ball");
  ball->setMaterial({1.f, 0.f, 0.f});
  auto* body = ball->object().addComponent<RigidBody>();
  auto* rec = ball->object().addComponent<Recorder>();
  float lowest = 5.f, highestAfter = 0.f;
  bool rising = false;
  for (int i = 0; i < 200; ++i) {
    fixedSteps(1);
    float y = ball->transform().position().y;
    lowest = std::min(lowest, y);
    // Once set, this stays true, so highestAfter ignores the starting height and the first fall.
    if (body->velocity().y > 0.f) rising = true;
    if (rising) highestAfter = std::max(highestAfter, y);
  }
  // Falling 4.5 takes about 0.96 s and each full bounce twice that, so the ball lands near 0.96 s
  // and 2.87 s, and the third landing would come after the 4 s have passed.
  EXPECT_EQ(rec->count("enter ground"), 2) << "two bounces in four seconds";
  EXPECT_TRUE(rising);
  // The ball lands at about 9.4 units per second, or 0.19 per step, so it may be seen that far
  // below its resting height of 0.5.
  EXPECT_GT(lowest, 0.3f) << "pushed out, not sunk through";
  EXPECT_GT(highestAfter, 4.5f) << "a fully elastic bounce climbs back near the start";
  EXPECT_NEAR(rec->last.normal.y, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, DeadBallRestsAndKeepsTouching) {
  ground(0.f);
  auto* ball = sphereAt({0.f, 1.f, 0.f}, 0.5f, "ball");
  auto* body = ball->object().addComponent<RigidBody>();
  auto* rec = ball->object().addComponent<Recorder>();
  fixedSteps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  // One step of gravity adds 0.196 to the speed, so a resting body may show that much.
  EXPECT_NEAR(body->velocity().y, 0.f, 0.25f);
  // A single enter means that the resting contact never broke off and began again.
  EXPECT_EQ(rec->count("enter ground"), 1);
  EXPECT_GT(rec->count("stay ground"), 50);
}

TEST_F(PhysicsTest, FrictionSlowsASlidingBall) {
  ground(0.f, 0.5f);
  auto* ball = sphereAt({0.f, 0.5f, 0.f}, 0.5f, "ball");
  ball->setMaterial({0.f, 0.5f, 0.5f});
  auto* body = ball->object().addComponent<RigidBody>();
  body->setVelocity({2.f, 0.f, 0.f});
  fixedSteps(20);
  // Sliding friction takes about mu·g per second off the speed.
  EXPECT_LT(body->velocity().x, 2.f - 0.5f * 9.81f * 0.4f + 0.2f);
  // Friction may stop the ball but must not drive it backwards.
  EXPECT_GE(body->velocity().x, 0.f);
}

TEST_F(PhysicsTest, TriggersReportButDoNotPush) {
  ground(1.f)->setTrigger(true);
  auto* ball = sphereAt({0.f, 1.f, 0.f}, 0.5f, "ball");
  ball->object().addComponent<RigidBody>();
  auto* rec = ball->object().addComponent<Recorder>();
  auto* groundRec = SceneObject::find("ground")->addComponent<Recorder>();
  // In 0.6 s of free fall the ball drops about 1.8, from y = 1 to below 0.
  fixedSteps(30);
  EXPECT_LT(ball->transform().position().y, 0.f) << "falls through a trigger";
  EXPECT_EQ(rec->count("enter ground"), 1);
  EXPECT_EQ(groundRec->count("enter ball"), 1);
  EXPECT_NEAR(groundRec->firstEnter.normal.y, -1.f, 1e-4f) << "seen from the ground the ball lies above";
  // The normal points towards the object that receives the callback: up for the ball, down for the
  // ground.
  EXPECT_NEAR(rec->firstEnter.normal.y, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, StaticCollidersIgnoreEachOtherAndDestroyedOnesStopTouching) {
  auto* a = sphereAt({0.f, 0.f, 0.f}, 1.f, "a");
  auto* ra = a->object().addComponent<Recorder>();
  sphereAt({0.5f, 0.f, 0.f}, 1.f, "b");
  fixedSteps(3);
  // The spheres overlap, but neither has a body yet, so no contact is reported.
  EXPECT_TRUE(ra->seen.empty());
  auto* body = a->object().addComponent<RigidBody>();
  body->setUseGravity(false);
  fixedSteps(1);
  EXPECT_EQ(ra->count("enter b"), 1);
  SceneObject::destroyImmediate(SceneObject::find("b"));
  // Cleared so that only events after the destruction count. Recorder reads the other object's
  // name, so an event about the destroyed b would reach into a dead object.
  ra->seen.clear();
  fixedSteps(3);
  EXPECT_TRUE(ra->seen.empty());
}

TEST_F(PhysicsTest, CapsuleLandsOnTheGround) {
  ground(0.f);
  auto* o = SceneObject::create("capsule");
  o->transform().setPosition({0.f, 3.f, 0.f});
  o->addComponent<CapsuleCollider>();  // height 2 along y
  o->addComponent<RigidBody>();
  fixedSteps(150);
  // Half of the height of 2 lies below the centre, so it comes to rest at y = 1.
  EXPECT_NEAR(o->transform().position().y, 1.f, 0.05f);
}

}  // namespace
