/*
 * Drives a simulated football through the engine frame by frame and compares where it goes with
 * what its solvers promised. A kick computes a start velocity, records the target, apex and ground
 * points, and raises events; engine steps then move the ball along that path. The fixture supplies
 * the ball, and most tests switch it to path motion with startKinetic, place it and only then
 * kick, since the path begins at the current position. The later tests attach path lines, trails,
 * buttons and readouts to the same ball.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/behaviours/NSFollowers.h"
#include "framework/kinetics/AngleTest.h"
#include "framework/kinetics/NewFootBall.h"
#include "framework/kinetics/NSDisplayDistance.h"
#include "framework/kinetics/NSKinetic.h"
#include "framework/kinetics/NSKineticDrawLineSimulation.h"
#include "framework/math/NSMath.h"

using namespace engine;
using TimePoint = NSKinetic::TimePoint;

namespace {

// The ball rolls when its centre is at this height, so it is also the resting y over ground at 0.
constexpr float kRadius = 0.11f;
// Used as the fixed physics step and as the frame time, so one frame is one physics step.
constexpr float kFrame = 0.02f;

// An ordinary comparison is no use for spotting NaN, which is unequal even to itself, so each
// component is tested.
bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct KineticTest : ::testing::Test {
  Engine engine;
  NSKinetic* ball = nullptr;

  // Gravity is set explicitly because it is global and another test may have changed it. The
  // collider and the body are added before the ball component so that it finds them and takes over
  // their radius. The step of zero seconds runs the start code without moving anything.
  void SetUp() override {
    Physics::setGravity({0.f, -9.81f, 0.f});
    engine.setFixedDeltaTime(kFrame);
    auto* o = SceneObject::create("ball");
    o->addComponent<SphereCollider>()->setRadius(kRadius);
    o->addComponent<RigidBody>();
    ball = o->addComponent<NSKinetic>();
    engine.step(0.f);  // start() runs
  }

  void placeBall(Vector3 p) { ball->transform().setPosition(p); }

  // Steps frames until the current path has run `t` seconds, the last frame cut to land on it.
  void runPathTo(float t) {
    // Whole frames run only while one more would still end before t. For t = 0.05 that is two
    // frames, up to 0.04, and the remaining 0.01 is stepped below. The guard ends the loop if the
    // elapsed time stops growing.
    for (int guard = 0; guard < 100000 && ball->timeElapsed + kFrame < t; ++guard) engine.step(kFrame);
    float rest = t - ball->timeElapsed;
    if (rest > 0.f) engine.step(rest);
  }

  // The box is 1 high and centred at -0.5, so its upper face lies at y = 0.
  BoxCollider* addGround(bool trigger = false) {
    auto* g = SceneObject::create("ground");
    g->transform().setPosition({0.f, -0.5f, 0.f});
    auto* box = g->addComponent<BoxCollider>();
    box->setSize({200.f, 1.f, 200.f});
    box->setTrigger(trigger);
    return box;
  }
};

TEST_F(KineticTest, SetUpFindsBodyColliderAndRadius) {
  EXPECT_NE(ball->rigidbody_, nullptr);
  EXPECT_NE(ball->collider_, nullptr);
  EXPECT_FLOAT_EQ(ball->radius, kRadius);
  // The ball counts as still before any kick.
  EXPECT_TRUE(ball->still);
  // A ball made without a body or collider gets them.
  auto* bare = SceneObject::create("bare")->addComponent<NSKinetic>();
  EXPECT_NE(bare->rigidbody_, nullptr);
  EXPECT_NE(dynamic_cast<SphereCollider*>(bare->collider_), nullptr);
  // No collider was there to measure, so the radius is that of the newly made sphere.
  EXPECT_FLOAT_EQ(bare->radius, 0.5f);
}

// One kick and what to expect of it. When targetIsRequested is false the solver chooses the
// landing point itself, requested is unused, and the test follows the target that the ball
// recorded.
struct SolverCase {
  const char* name;
  Vector3 start;
  std::function<void(NSKinetic&)> kick;
  bool onlyXZ;  // rolling kicks keep the ball at its radius
  bool targetIsRequested;
  Vector3 requested;
};

TEST_F(KineticTest, EachSolverReachesItsTargetInTheFrameSimulation) {
  // The overloads differ in what is given and what is solved for: a target with an apex height, a
  // target with a flight time, or the apex itself. In the last form the ball works out where and
  // when it comes down.
  const std::vector<SolverCase> cases = {
      {"air: target through apex height",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(Vector3{10, 1, 20}, 5.f);
       },
       false,
       true,
       {10, 1, 20}},
      {"air: target at a time",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(TimePoint{{5, 2, 15}, 1.5f});
       },
       false,
       true,
       {5, 2, 15}},
      {"air: target at a time with drag",
       {1, 0.3f, -1},
       [](NSKinetic& k) {
         k.setVelocityAirWithDrag(TimePoint{{-6, 0.5f, 12}, 2.5f}, 0.2f);
       },
       false,
       true,
       {-6, 0.5f, 12}},
      {"air: apex point (lands at y 0)",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(Vector3{3, 4, 8});
       },
       false,
       false,
       {}},
      {"air: apex point with drag",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAirWithDrag(Vector3{-2, 3, 6}, 0.05f);
       },
       false,
       false,
       {}},
      {"ground: point at a time",
       {0, kRadius, 0},
       [](NSKinetic& k) {
         k.setVelocityGround(TimePoint{{4, 0, 3}, 2.f}, 0.f);
       },
       true,
       true,
       {4, 0, 3}},
      {"ground: point with arrival speed",
       {0, kRadius, 0},
       [](NSKinetic& k) {
         k.setVelocityGround(Vector3{6, 0, -2}, 1.f, 0.f);
       },
       true,
       true,
       {6, 0, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a stopped ball in path motion with the same drag, so the order of the
    // cases does not matter. The ball is placed before the kick because the solver measures from
    // its current position.
    ball->stop();
    ball->startKinetic();
    ball->resetDrag(0.3f);
    placeBall(c.start);
    c.kick(*ball);
    ASSERT_FALSE(ball->still);
    ASSERT_TRUE(finite(ball->velocity()));
    TimePoint target = ball->lastTarget;
    if (c.targetIsRequested) {
      EXPECT_EQ(target.point, c.requested);
    }
    // A duration of zero would make the run below do nothing, and the ball would be compared at
    // its start.
    ASSERT_GT(target.duration, 0.f);
    runPathTo(target.duration);
    Vector3 at = ball->transform().position();
    // Two centimetres are allowed for the error that builds up from stepping in frames.
    EXPECT_NEAR(at.x, target.point.x, 0.02f);
    EXPECT_NEAR(at.z, target.point.z, 0.02f);
    if (c.onlyXZ) {
      // A rolling target is given at y = 0, but the centre stays one radius above it, so the
      // height is compared with the radius.
      EXPECT_FLOAT_EQ(at.y, kRadius);
    } else {
      EXPECT_NEAR(at.y, target.point.y, 0.02f);
    }
  }
}

TEST_F(KineticTest, ApexSolversPassTheirApex) {
  ball->startKinetic();
  placeBall({0, 0.5f, 0});
  ball->setVelocityAir(Vector3{3, 4, 8});
  EXPECT_NEAR(ball->highPoint.point.y, 4.f, 1e-3f);
  // The apex duration counts from the kick, like that of the target, so the same helper can stop
  // there.
  runPathTo(ball->highPoint.duration);
  Vector3 at = ball->transform().position();
  EXPECT_NEAR(at.x, 3.f, 0.01f);
  EXPECT_NEAR(at.y, 4.f, 0.01f);
  EXPECT_NEAR(at.z, 8.f, 0.01f);

  ball->stop();
  placeBall({0, 0.5f, 0});
  // With a second argument the point is the target and the number is the apex height. The target
  // at 1 lies below the apex at 6, so the ball passes the apex on the way.
  ball->setVelocityAir(Vector3{1, 1, 1}, 6.f);
  EXPECT_NEAR(ball->highPoint.point.y, 6.f, 1e-3f);
}

TEST_F(KineticTest, ArrivalSpeedOfTheRollingSolver) {
  ball->startKinetic();
  placeBall({0, kRadius, 0});
  // The 1 is the speed wanted on arrival, so the target is not where the ball stops.
  ball->setVelocityGround(Vector3{6, 0, -2}, 1.f, 0.f);
  runPathTo(ball->lastTarget.duration);
  EXPECT_NEAR(ball->velocity().magnitude(), 1.f, 0.02f);
  // Rolling switches to the ground drag; the flight value would be 0.3.
  EXPECT_FLOAT_EQ(ball->k(), 0.45f);
}

// One kick that has no usable solution, with a part of the error line it must log.
struct DegenerateCase {
  const char* name;
  Vector3 start;
  std::function<void(NSKinetic&)> kick;
  const char* logged;
};

TEST_F(KineticTest, DegenerateInputIsRefusedAndNeverGivesNaN) {
  const float nan = std::nanf("");
  // With a speed that falls linearly, the distance covered is the start speed times T -
  // drag*T*T/2. That factor is zero at T = 2/drag, so no start speed can reach the target: for
  // drag 0.5 and T = 4 it is 4 - 0.25*16 = 0. For drag 0.3 the critical time is 20/3, which a
  // float holds only roughly, so nearly vanishing values must be refused as well.
  const std::vector<DegenerateCase> cases = {
      {"time at which the vertical denominator vanishes (T = 2/k)",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAirWithDrag(TimePoint{{5, 1, 5}, 4.f}, 0.5f);
       },
       "NSKinetic::setVelocityAir"},
      {"time next to 2/k",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         // Rounding leaves a tiny remainder here in place of an exact zero, and dividing by it
         // would give a huge velocity.
         k.setVelocityAirWithDrag(TimePoint{{5, 1, 5}, 20.f / 3.f}, 0.3f);
       },
       "NSKinetic::setVelocityAir"},
      {"zero time",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(TimePoint{{5, 1, 5}, 0.f});
       },
       "targetTimePoint.duration(0) <= 0"},
      {"NaN time",
       {0, 0.5f, 0},
       [=](NSKinetic& k) {
         k.setVelocityAir(TimePoint{{5, 1, 5}, nan});
       },
       "NSKinetic::setVelocityAir"},
      {"NaN target",
       {0, 0.5f, 0},
       [=](NSKinetic& k) {
         k.setVelocityAir(Vector3{nan, 1, 5}, 3.f);
       },
       "NSKinetic::setVelocityAir"},
      {"apex at the ball's height",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         // The ball would need no upward speed, so there is no rise in which to cover the
         // horizontal distance.
         k.setVelocityAir(Vector3{3, 0.5f, 3});
       },
       "NSKinetic::setVelocityAir"},
      {"apex below the ground",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(Vector3{3, -2, 3});
       },
       "NSKinetic::setVelocityAir"},
      {"rolling time at 2/k",
       {0, kRadius, 0},
       [](NSKinetic& k) {
         k.groundDownDrag = 0.5f;
         // The same critical time as in the air, now with the ground drag: 2/0.5 = 4.
         k.setVelocityGround(TimePoint{{4, 0, 3}, 4.f}, 0.f);
       },
       "NSKinetic::setVelocityGround"},
      {"rolling with negative time",
       {0, kRadius, 0},
       [](NSKinetic& k) {
         k.setVelocityGround(TimePoint{{4, 0, 3}, -1.f}, 0.f);
       },
       "NSKinetic::setVelocityGround"},
      {"rolling to a point without ground drag",
       {0, kRadius, 0},
       [](NSKinetic& k) {
         k.groundDownDrag = 0.f;
         // Without drag the ball does not slow down, so an arrival speed cannot be reached by
         // choosing the start speed.
         k.setVelocityGround(Vector3{6, 0, 0}, 1.f, 0.f);
       },
       "NSKinetic::setVelocityGround"},
      {"rolling nowhere at no speed",
       {0, kRadius, 0},
       [](NSKinetic& k) {
         // The target lies directly under the ball, so there is neither a direction nor a speed to
         // work with.
         k.setVelocityGround(Vector3{0, 0, 0}, 0.f, 0.f);
       },
       "NSKinetic::setVelocityGround"},
      {"velocity set to NaN",
       {0, 0.5f, 0},
       [=](NSKinetic& k) {
         k.setVelocity({nan, 1, 0});
       },
       "NSKinetic::setVelocity"},
      {"apex height below the radius",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(Vector3{5, 0, 5}, 0.05f);
       },
       "you can't set highPointY(0.05) < radius(0.11)"},
      {"target above the apex height",
       {0, 0.5f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(Vector3{5, 4, 5}, 3.f);
       },
       "you can't set highPointY(3) < targetPoint.y(4)"},
      {"apex height below the ball",
       {0, 2.f, 0},
       [](NSKinetic& k) {
         k.setVelocityAir(Vector3{5, 0.5f, 5}, 1.f);
       },
       "TODO::highPointY < startPos.y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ball->stop();
    ball->startKinetic();
    // Some cases change the ground drag, so it is put back before each one.
    ball->groundDownDrag = 0.45f;
    placeBall(c.start);
    LogCapture log;
    int sets = 0;
    // Counts the velocity event, which a refused kick must not raise.
    int id = ball->onVelocitySet.add([&](NSKinetic&) { ++sets; });
    TimePoint before = ball->lastTarget;
    c.kick(*ball);
    // The handler refers to a counter that lives only for this turn of the loop, so it has to go
    // before the next one.
    ball->onVelocitySet.remove(id);
    EXPECT_TRUE(log.contains(c.logged, LogLevel::Error)) << c.logged;
    EXPECT_EQ(sets, 0);
    EXPECT_TRUE(ball->still);
    EXPECT_EQ(ball->velocity(), Vector3{});
    // The previous target survives, so displays that follow it do not jump to a point that was
    // refused.
    EXPECT_EQ(ball->lastTarget.point, before.point);
    // A few frames bring out delayed effects: a velocity or gravity left switched on would move
    // the ball off its start.
    engine.runFrames(5, kFrame);
    EXPECT_EQ(ball->transform().position(), c.start) << "the ball stays where it was";
    EXPECT_TRUE(finite(ball->rigidbody_->velocity()));
  }
}

TEST_F(KineticTest, FlatKickFliesAboveTheRadiusAndRollsOnTheGround) {
  ball->startKinetic();
  placeBall({0, 1.f, 0});
  ball->setVelocity({3, 0, 0});
  EXPECT_TRUE(ball->useGravity);
  // At 0.05 the centre is below the radius of 0.11, so the same flat kick counts as rolling, and
  // the ball is lifted until it touches the ground.
  placeBall({0, 0.05f, 0});
  ball->setVelocity({3, 0, 0});
  EXPECT_FALSE(ball->useGravity);
  EXPECT_FLOAT_EQ(ball->transform().position().y, kRadius);
}

TEST_F(KineticTest, RollingComesToRestAtTheGroundPoint) {
  ball->startKinetic();
  ball->resetDragGound();
  placeBall({0, kRadius, 0});
  int stills = 0;
  ball->onStill.add([&](NSKinetic&) { ++stills; });
  const float v = 4.5f;
  ball->setVelocity({v, 0, 0});
  // A speed falling linearly to zero covers v/(2*drag) in 1/drag seconds. With 4.5 and a ground
  // drag of 0.45 that is 5 metres in about 2.22 seconds, or some 111 frames, well within the limit
  // of 1000 below.
  EXPECT_NEAR(ball->groundPoint.point.x, v / 0.9f, 1e-4f);
  EXPECT_NEAR(ball->groundPoint.duration, 1.f / 0.45f, 1e-4f);
  EXPECT_TRUE(engine.runUntil([&] { return ball->still; }, 1000, kFrame));
  // Coming to rest is reported once, on the change, and not in every still frame.
  EXPECT_EQ(stills, 1);
  EXPECT_NEAR(ball->transform().position().x, v / 0.9f, 0.05f);
  // The limit is on the squared speed, so it allows up to about 0.32 per second.
  EXPECT_LT(ball->velocity().sqrMagnitude(), 0.1f);
  EXPECT_FALSE(ball->flying);
}

TEST_F(KineticTest, EventsOnKick) {
  std::vector<std::string> order;
  ball->onStillToMoving.add([&](NSKinetic&) { order.push_back("moving"); });
  ball->onVelocitySet.add([&](NSKinetic&) { order.push_back("set"); });
  ball->startKinetic();
  placeBall({0, 0.5f, 0});
  ball->setVelocity({1, 2, 3});
  ball->setVelocity({1, 2, 4});
  // The second kick meets a ball already in motion, so only the velocity event repeats. The change
  // from still to moving comes before the velocity event.
  EXPECT_EQ(order, (std::vector<std::string>{"moving", "set", "set"}));
  // An outside kick aims at where the path meets the ground.
  EXPECT_EQ(ball->lastTarget.point, ball->groundPoint.point);
}

TEST_F(KineticTest, DisabledBallIgnoresKicks) {
  ball->startKinetic();
  // Disabling after startKinetic shows that the refusal comes from the component's state and not
  // from a missing start.
  ball->setEnabled(false);
  ball->setVelocity({1, 2, 3});
  EXPECT_EQ(ball->velocity(), Vector3{});
  EXPECT_TRUE(ball->still);
}

TEST_F(KineticTest, BouncesOnTheGround) {
  addGround();
  // The first value is the share of vertical speed kept in a bounce, as the 0.6 in the check below
  // shows.
  ball->collider_->setMaterial({0.6f, 0.2f, 0.2f});
  ball->startKinetic();
  placeBall({0, 2.f, 0});
  int bounces = 0;
  ball->onBounce.add([&](NSKinetic&) { ++bounces; });
  // The target is at y = 0, lower than a resting centre can be, so the ball touches the ground
  // shortly before the planned end.
  ball->setVelocityAir(TimePoint{{4, 0, 0}, 1.f});
  ASSERT_TRUE(ball->flying);
  float vyBefore = 0.f;
  ASSERT_TRUE(engine.runUntil(
      [&] {
        // Refreshed at every check until the first bounce, so it ends up holding the last falling
        // speed seen before contact.
        if (bounces == 0) vyBefore = ball->velocity().y;
        return bounces > 0;
      },
      200, kFrame));
  EXPECT_FALSE(ball->flying);
  EXPECT_FLOAT_EQ(ball->k(), ball->airDownDrag);
  EXPECT_GT(ball->velocity().y, 0.f) << "goes up again";
  // The tolerance has to cover gravity between the last sample and the bounce, about 0.2 per frame
  // (9.81 * 0.02), besides the drag.
  EXPECT_NEAR(ball->velocity().y, -vyBefore * 0.6f, 0.5f);
  EXPECT_GT(ball->velocity().x, 0.f);
  // It keeps bouncing lower and then rolls to a stop on the ground.
  ASSERT_TRUE(engine.runUntil([&] { return ball->still; }, 3000, kFrame));
  EXPECT_NEAR(ball->transform().position().y, kRadius, 1e-3f);
  EXPECT_GT(bounces, 1);
}

TEST_F(KineticTest, TriggerGroundAndOtherObjects) {
  addGround(true);
  auto* wall = SceneObject::create("wall");
  wall->transform().setPosition({1.4f, 0.3f, 0});  // on the ball's path about 0.5 s after the kick
  wall->addComponent<SphereCollider>()->setRadius(0.3f);
  int bounces = 0, others = 0;
  ball->onBounce.add([&](NSKinetic&) { ++bounces; });
  ball->OnNotGroundTriggerEnter.add([&](NSKinetic&) { ++others; });
  ball->startKinetic();
  placeBall({0, 1, 0});
  ball->setVelocity({3, 1, 0});
  // Two seconds are enough to pass the wall and fall through the ground: without drag, the height
  // would be 1 + 2 - 4.9*4, far below zero.
  engine.runFrames(100, kFrame);
  EXPECT_EQ(bounces, 0) << "a trigger ground is no ground to bounce on";
  // The one report is for the wall; passing through the ground is not counted here.
  EXPECT_EQ(others, 1);
  EXPECT_LT(ball->transform().position().y, 0.f);
}

TEST_F(KineticTest, TimePointsDragAndHandOver) {
  EXPECT_EQ((TimePoint{{1, 2, 3}, 1.5f}).toString(), "[TimePoint::point=(1.0, 2.0, 3.0),duration=1.5]");
  // A query by displacement is rejected by an exception, so callers must not rely on getting a
  // value.
  EXPECT_THROW(ball->getTimePointByDisplacement(1.f), std::logic_error);
  {
    LogCapture log;
    // Values above 0.5 are cut to 0.5 and logged.
    ball->resetDrag(0.9f);
    EXPECT_TRUE(log.contains("Drag > 0.5f"));
    EXPECT_FLOAT_EQ(ball->k(), 0.5f);
  }
  ball->startKinetic();
  // Path motion sets the position itself, so the body is made kinematic, its own gravity is
  // switched off and the collider only reports overlaps. Otherwise physics would move the ball a
  // second time.
  EXPECT_TRUE(ball->rigidbody_->isKinematic());
  EXPECT_FALSE(ball->rigidbody_->useGravity());
  EXPECT_TRUE(ball->collider_->isTrigger());
  EXPECT_FLOAT_EQ(ball->k(), 0.3f);
  EXPECT_TRUE(ball->useKinetic);
  placeBall({0, 0.5f, 0});
  // From 0.5 with an upward speed of 5, the ball crosses height 1 twice, once on each side of the
  // apex. That is why there are two queries.
  ball->setVelocity({0, 5, 2});
  TimePoint up = ball->getBeforeHighTimePointByAxisY(1.f);
  TimePoint down = ball->getAfterHighTimePointByAxisY(1.f);
  EXPECT_NEAR(up.point.y, 1.f, 1e-3f);
  EXPECT_NEAR(down.point.y, 1.f, 1e-3f);
  EXPECT_LT(up.duration, ball->highPoint.duration);
  EXPECT_GT(down.duration, ball->highPoint.duration);
  // Heights outside the path are clamped. Above the apex the answer is the apex, and below the
  // ground it is the ground point. On the way up, a height under the start gives time 0.
  EXPECT_EQ(ball->getAfterHighTimePointByAxisY(99.f).duration, ball->highPoint.duration);
  EXPECT_EQ(ball->getAfterHighTimePointByAxisY(-1.f).duration, ball->groundPoint.duration);
  EXPECT_EQ(ball->getBeforeHighTimePointByAxisY(0.f).duration, 0.f);
  float hy = 0, th = 0;
  // The sideways speed is left out here, yet the result must match the kick above, because height
  // and time of the apex depend only on the vertical part.
  ball->outputHighTimePoint({0, 5, 0}, 0.5f, hy, th);
  EXPECT_NEAR(hy, ball->highPoint.point.y, 1e-3f);
  EXPECT_NEAR(th, ball->highPoint.duration, 1e-3f);

  // Hands the ball to the physics engine and undoes each of the settings made for path motion.
  ball->setRigiboadytrue();
  EXPECT_FALSE(ball->rigidbody_->isKinematic());
  EXPECT_TRUE(ball->rigidbody_->useGravity());
  EXPECT_FALSE(ball->collider_->isTrigger());
  EXPECT_FLOAT_EQ(ball->rigidbody_->mass(), 0.5f);
  EXPECT_TRUE(ball->useRigiboady);
  EXPECT_FALSE(ball->useKinetic);
  ball->setRigidbodyVelocity();
  // The kick was (0, 5, 2), with a length of about 5.39, but the body's speed here is 2, the
  // length of the horizontal part.
  EXPECT_NEAR(ball->rigidbody_->velocity().magnitude(), 2.f, 1e-4f);
}

TEST_F(KineticTest, PathLineAndMarkers) {
  auto* drawer = SceneObject::create("path")->addComponent<NSKineticDrawLineSimulation>();
  drawer->kinetic_ = ball;
  auto* line = drawer->object().addComponent<LineRenderer>();
  drawer->lr_ = line;
  auto* high = SceneObject::create("high");
  auto* target = SceneObject::create("target");
  drawer->highPoint_ = high;
  drawer->targetPoint_ = target;
  // The references are assigned before this step because the drawer connects to the ball when it
  // starts.
  engine.step(0.f);
  ball->startKinetic();
  placeBall({0, 0.5f, 0});
  ball->setVelocityAir(TimePoint{{5, 1, 10}, 2.f});
  EXPECT_TRUE(drawer->trailFollowing());
  // The line covers twice the time to the target, 4 seconds for a target at 2, so about 200 points
  // at one per frame. One more or less is accepted because of rounding in the times.
  ASSERT_GE(drawer->pathPoints().size(), 199u);
  EXPECT_LE(drawer->pathPoints().size(), 201u);
  EXPECT_EQ(drawer->pathPoints().front(), (Vector3{0, 0.5f, 0}));
  EXPECT_EQ(line->positions(), drawer->pathPoints());
  EXPECT_EQ(high->transform().position(), ball->highPoint.point);
  EXPECT_EQ(target->transform().position(), (Vector3{5, 1, 10}));
  // Redrawn at the end of every frame from where the path has got to.
  engine.runFrames(50, kFrame);
  // After one of the four seconds about 150 points remain. The line shrinks from the front because
  // it is redrawn from the ball's present place on the path.
  EXPECT_NEAR(float(drawer->pathPoints().size()), (4.f - ball->timeElapsed) / kFrame, 1.5f);
  runPathTo(4.f);
  engine.step(0.f);
  EXPECT_TRUE(drawer->pathPoints().empty());
  // Unsubscribed once destroyed.
  size_t before = ball->onVelocitySet.size();
  SceneObject::destroyImmediate(&drawer->object());
  engine.step(0.f);
  // A handler left behind would be called on a destroyed component at the next kick.
  EXPECT_EQ(ball->onVelocitySet.size(), before - 1);
}

TEST_F(KineticTest, TrailFollowsTheBallFromTheKickUntilItIsStill) {
  auto* drawer = SceneObject::create("path")->addComponent<NSKineticDrawLineSimulation>();
  drawer->kinetic_ = ball;
  auto* trailObject = SceneObject::create("trail");
  auto* trailLine = trailObject->addComponent<LineRenderer>();
  auto* trail = trailObject->addComponent<NSDrawLineFollow>();
  trail->lr_ = trailLine;
  drawer->lineFollow_ = trail;
  engine.step(0.f);
  // The trail was given no object to follow; the drawer passes on its own ball when it starts.
  EXPECT_EQ(trail->follow.get(), &ball->object());
  EXPECT_FALSE(trail->usingSelfUpdate);  // the path drawer updates it once a frame

  ball->startKinetic();
  placeBall({0, kRadius, 0});
  ball->setVelocityGround(Vector3{3, 0, 1}, 0.5f, 0.f);
  EXPECT_TRUE(trail->isFollowing());
  engine.runFrames(20, kFrame);
  EXPECT_GE(trailLine->positionCount(), 20);
  // The newest point equals the ball's position exactly, so the trail is updated after the ball
  // has moved in the frame.
  EXPECT_EQ(trailLine->getPosition(trailLine->positionCount() - 1), ball->transform().position());
  EXPECT_LT(trailLine->getPosition(0).x, ball->transform().position().x);
  for (int i = 0; i < 1000 && !ball->still; ++i) engine.step(kFrame);
  ASSERT_TRUE(ball->still);
  EXPECT_FALSE(trail->isFollowing());
  const int drawn = trailLine->positionCount();
  engine.runFrames(10, kFrame);
  // After the ball comes to rest the trail stays visible but gets no more points, so it does not
  // grow while nothing moves.
  EXPECT_EQ(trailLine->positionCount(), drawn);
}

TEST_F(KineticTest, TestComponentsShowTheirButtonsAndText) {
  // The event system is shared by all tests, so it is cleared here and again at the end to keep
  // widgets of one test from taking the clicks of another.
  EventSystem::shared().reset();
  auto* cube = SceneObject::create("cube");
  cube->transform().setPosition({2, 1, 12});
  auto* kicker = SceneObject::create("tester")->addComponent<NewFootBall>();
  kicker->newFootball = ball;
  kicker->cube = cube;
  auto* display = SceneObject::create("display")->addComponent<NSDisplayDistance>();
  auto* widget = SceneObject::create("readout")->addComponent<Text>();
  display->text_ = widget;
  display->trans_ = cube;
  engine.step(kFrame);
  // The button exists only after the step, since the component builds it when it starts.
  ASSERT_NE(kicker->buttonObject(), nullptr);
  auto* button = kicker->buttonObject()->getComponentInChildren<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->object().getComponentInChildren<Text>()->text(), "Test Target");

  // A click in the middle of its rectangle (200, 50, 300 x 50 from the top-left) kicks the ball.
  const Vector2 middle{200.f + 150.f, float(Device::screenHeight()) - 50.f - 25.f};
  EventSystem::shared().click(middle);
  EXPECT_EQ(ball->lastTarget.point, (Vector3{2, 1, 12}));
  EXPECT_TRUE(ball->useKinetic);
  kicker->setEnabled(false);
  // Disabling the component must hide its button too, or it could still be clicked.
  EXPECT_FALSE(kicker->buttonObject()->activeSelf());

  cube->transform().setPosition({0, 3, 4});
  engine.step(kFrame);
  // The readout stands at the origin, so the distance to (0, 3, 4) is 5.
  EXPECT_EQ(widget->text(), "5.00M");
  EventSystem::shared().reset();
}

TEST_F(KineticTest, TestComponents) {
  auto* cube = SceneObject::create("cube");
  cube->transform().setPosition({2, 1, 12});
  auto* kicker = SceneObject::create("tester")->addComponent<NewFootBall>();
  kicker->newFootball = ball;
  kicker->cube = cube;
  // Calls the button's action directly, without building or clicking the button.
  kicker->press();
  EXPECT_EQ(ball->lastTarget.point, (Vector3{2, 1, 12}));
  EXPECT_EQ(ball->lastTarget.duration, 3.f);
  EXPECT_TRUE(ball->useKinetic);
  EXPECT_STREQ(NewFootBall::buttonText, "Test Target");

  auto* display = SceneObject::create("display")->addComponent<NSDisplayDistance>();
  // When the object watched is the ball itself, the display shows the length of the path and the
  // time since the kick in place of a distance.
  display->trans_ = &ball->object();
  engine.runFrames(10, kFrame);
  std::string text = display->text();
  EXPECT_EQ(text, fmt::format("{:.2f}M@{}", ball->curveMagnitudenVelocitySet,
                              NSMath::TimeSecondToMMSSNew(ball->timeElapsedOnVelocitySet)));
  // Ten frames are 0.2 seconds, so the whole seconds must still read 00.
  EXPECT_NE(text.find("M@00."), std::string::npos) << text;
  // Any other object switches the display back to the plain distance, without a time.
  display->trans_ = cube;
  cube->transform().setPosition({0, 3, 4});
  engine.step(kFrame);
  EXPECT_EQ(display->text(), "5.00M");

  auto* angles = SceneObject::create("angles")->addComponent<AngleTest>();
  auto* gk = SceneObject::create("gk");
  auto* shooter = SceneObject::create("shooter");
  angles->GK = gk;
  angles->ShootBaller = shooter;
  // Both objects stand on the line x = 0, with the first one farther along z, so it lies straight
  // in front of the shooter.
  gk->transform().setPosition({0, 0, 50});
  shooter->transform().setPosition({0, 0, 30});
  LogCapture log;
  EXPECT_TRUE(angles->press());
  EXPECT_TRUE(log.contains("GK topGoalMouth :"));
  EXPECT_TRUE(log.contains("GK is In ShootBaller Attack Area"));
  // Moved 10 to the side at a distance of 20, which is about 27 degrees off the straight line and
  // outside the accepted area.
  gk->transform().setPosition({10, 0, 50});
  EXPECT_FALSE(angles->press());
  EXPECT_TRUE(log.contains("Not OK"));
}

}  // namespace
