// The helpers that touch scene objects, the engine's clock, its random stream
// and the physics gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/math/NSMath.h"
#include "framework/math/NSMath3D.h"

using namespace engine;

namespace {

// Compares component by component within 1e-4, since the rotated results carry float rounding. The
// label tells apart the several calls made in one test, and a miss does not end that test.
void expectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The sample registers belong to NSMath3D rather than to the fixture, so samples from one test
// would still count in the next. Clearing the values, the times and the count together keeps the
// three in step. Each test also gets its own Engine, built before SetUp runs.
struct NSMath3DScene : ::testing::Test {
  Engine engine;
  void SetUp() override {
    NSMath3D::positionRegister.clear();
    NSMath3D::posTimeRegister.clear();
    NSMath3D::positionSamplesTaken = 0;
    NSMath3D::rotationRegister.clear();
    NSMath3D::rotTimeRegister.clear();
    NSMath3D::rotationSamplesTaken = 0;
  }
};

TEST_F(NSMath3DScene, TransformWithParentCarriesTheChild) {
  Quaternion rotation;
  Vector3 position;
  // The first two arguments are the outputs. Next comes the parent's pose now, then the poses of
  // parent and child at the start. The child starts 1 along x from a parent at the origin. Turning
  // the parent 90 degrees about y swings that offset to (0, 0, -1), and the parent's new place
  // adds 5, which gives z = 4.
  NSMath3D::TransformWithParent(rotation, position, Quaternion::euler(0, 90, 0), {0, 0, 5}, Quaternion::identity(),
                                {0, 0, 0}, Quaternion::identity(), {1, 0, 0});
  expectNear(position, {0, 0, 4}, "child position");
  expectNear(rotation * Vector3::forward(), {1, 0, 0}, "child rotation");
  // The helper objects exist once, keep across loads and stay out of lookups by name.
  EXPECT_EQ(SceneObject::find("Math3d_TempParent"), nullptr);
  EXPECT_TRUE(NSMath3D::tempParent()->object().survivesLoad());
  EXPECT_EQ(NSMath3D::tempChild()->parent(), NSMath3D::tempParent());
  EXPECT_EQ(NSMath3D::tempChild()->object().name(), "Math3d_TempChild");
}

TEST_F(NSMath3DScene, AlignmentOfObjects) {
  auto* o = SceneObject::create("o");
  // With z as custom forward and y as custom up this is an ordinary look rotation, so the object's
  // own forward ends on x.
  NSMath3D::LookRotationExtended(*o, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0});
  expectNear(o->transform().forward(), {1, 0, 0}, "look rotation extended");
  // A custom forward along x is turned onto the alignment vector.
  NSMath3D::LookRotationExtended(*o, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0});
  expectNear(o->transform().rotation() * Vector3{1, 0, 0}, {0, 0, -1}, "custom forward");

  NSMath3D::VectorsToTransform(*o, {1, 2, 3}, {0, 0, -1}, {0, 1, 0});
  expectNear(o->transform().position(), {1, 2, 3}, "vectors to transform position");
  expectNear(o->transform().forward(), {0, 0, -1}, "vectors to transform forward");

  // Back to the identity pose, so the triangle position passed next is the same point in local and
  // in world space.
  o->transform().setPosition({});
  o->transform().setRotation(Quaternion::identity());
  // Turning z onto x carries the local point (0, 0, 1) to (1, 0, 0). For that point to land on (5,
  // 0, 0) the object itself has to stand at (4, 0, 0).
  NSMath3D::PreciseAlign(*o, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1});
  expectNear(o->transform().position(), {4, 0, 0}, "precise align position");
  expectNear(o->transform().transformPoint({0, 0, 1}), {5, 0, 0}, "triangle lands on target");
}

TEST_F(NSMath3DScene, LinearAccelerationOfUniformMotion) {
  // p = t² along x: acceleration 2.
  for (int samples : {3, 5}) {
    // Samples from the round before would otherwise fill the register early. SetUp leaves the
    // engine alone, so the clock runs on, which does no harm because the second derivative of t²
    // is 2 at every t.
    SetUp();
    // Starts away from zero, so the check below shows that a refused call still writes a zero
    // vector.
    Vector3 a{9, 9, 9};
    bool ok = false;
    for (int i = 0; i < samples; ++i) {
      engine.step(0.1f);
      float t = Time::time();
      ok = NSMath3D::LinearAcceleration(a, {t * t, 0, 0}, samples);
      // Only the call that completes the requested number of samples may answer true. With three
      // samples at 0.1, 0.2 and 0.3 the positions are 0.01, 0.04 and 0.09, the speeds 0.3 and 0.5,
      // and their change of 0.2 over 0.1 s gives 2.
      if (i < samples - 1) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(a, Vector3{});
      }
    }
    ASSERT_TRUE(ok) << samples;
    EXPECT_NEAR(a.x, 2.f, 1e-2f) << samples;
    EXPECT_NEAR(a.y, 0.f, 1e-4f);
  }
}

TEST_F(NSMath3DScene, AccelerationRefusesSamplesAtOneTime) {
  Vector3 a;
  // The clock moves once and then stands still, so the three samples below share one time and no
  // speed can be formed from them. The third call has enough samples and must still answer false.
  engine.step(0.1f);
  NSMath3D::LinearAcceleration(a, {0, 0, 0}, 3);
  NSMath3D::LinearAcceleration(a, {1, 0, 0}, 3);
  EXPECT_FALSE(NSMath3D::LinearAcceleration(a, {2, 0, 0}, 3));
  EXPECT_EQ(a, Vector3{});
  // Fewer than three samples count as three.
  EXPECT_EQ(NSMath3D::positionRegister.size(), 3u);
  NSMath3D::rotationRegister.clear();
  NSMath3D::rotTimeRegister.clear();
  NSMath3D::rotationSamplesTaken = 0;
  // Asks for a single sample, yet the register is sized for three, the fewest from which a change
  // of speed can be worked out.
  NSMath3D::AngularAcceleration(a, Quaternion::identity(), 1);
  EXPECT_EQ(NSMath3D::rotationRegister.size(), 3u);
}

TEST_F(NSMath3DScene, AngularAccelerationAboutUp) {
  // Angle 10·t² degrees about y: 20 degrees per second per second.
  Vector3 a;
  bool ok = false;
  // Only the answer of the fourth call is kept. The angles are 0.1, 0.4, 0.9 and 1.6 degrees, so
  // the speeds are 3, 5 and 7 degrees per second, rising by 2 every 0.1 s.
  for (int i = 0; i < 4; ++i) {
    engine.step(0.1f);
    float t = Time::time();
    ok = NSMath3D::AngularAcceleration(a, Quaternion::euler(0, 10.f * t * t, 0), 4);
  }
  ASSERT_TRUE(ok);
  EXPECT_NEAR(a.y, 20.f, 0.1f);
  EXPECT_NEAR(a.x, 0.f, 1e-3f);
}

TEST_F(NSMath3DScene, RandomDrawsAndGravity) {
  bool sawLow = false, sawHigh = false, sawPlus = false, sawMinus = false;
  // Enough draws to meet both ends of the range: if each of the 100 values is equally likely, the
  // chance of missing a given one is 0.99^2000, about 2 in a billion.
  for (int i = 0; i < 2000; ++i) {
    int r = NSMath::Randaom1_101();
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 100);
    sawLow |= r == 1;
    sawHigh |= r == 100;
    float p = NSMath::Randaom100Percent();
    ASSERT_GE(p, 0.01f);
    ASSERT_LE(p, 1.f);
    float s = NSMath::RandaomMinus1_1();
    ASSERT_TRUE(s == 1.f || s == -1.f);
    sawPlus |= s > 0.f;
    sawMinus |= s < 0.f;
    // The int overload leaves out its upper bound, so 5 must not appear. The float literals
    // further down pick the other overload, where the upper bound is allowed.
    int k = NSMath::RandaomA_B(3, 5);
    ASSERT_TRUE(k == 3 || k == 4);
    float f = NSMath::RandaomA_B(2.f, 3.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 3.f);
  }
  EXPECT_TRUE(sawLow && sawHigh && sawPlus && sawMinus);
  Physics::setGravity({0, -9.81f, 0});
  EXPECT_FLOAT_EQ(NSMath::g(), 9.81f);
  // An upward gravity shows that g() gives the size of the vector and does not merely flip the
  // sign of y.
  Physics::setGravity({0, 4.f, 0});
  EXPECT_FLOAT_EQ(NSMath::g(), 4.f);
  // Gravity is set through a static call and would carry over into later tests.
  Physics::setGravity({0, -9.81f, 0});
}

}  // namespace

TEST(NSMath3DPointer, DistancesOnScreenFromThePointer) {
  engine::Engine engine;
  // The event system is shared, so a pointer position left by another test could reach this one.
  // The reset at the end does the same for the tests that follow.
  engine::EventSystem::shared().reset();
  // No camera, no screen: never near anything.
  EXPECT_TRUE(std::isinf(NSMath3D::MouseDistanceToCircle({0, 0, 0}, 1.f)));
  auto* cam = engine::SceneObject::create("Main Camera")->addComponent<engine::Camera>();
  cam->setMain(true);
  cam->transform().setPosition({0, 0, -10});
  // Pointer positions are set relative to this projected point, so the expected distances do not
  // depend on the screen size. The camera has to be in place before the projection.
  engine::Vector3 centre = cam->worldToScreenPoint({0, 0, 0});
  // The distance runs to the edge of the circle: 30 px from the centre less the radius of 10 px
  // leaves 20.
  engine::EventSystem::shared().pointerMove({centre.x + 30.f, centre.y});
  EXPECT_NEAR(NSMath3D::MouseDistanceToCircle({0, 0, 0}, 10.f), 20.f, 1e-3f);
  // A horizontal segment through the centre; the pointer 40 px above its middle, then beyond its end.
  engine::EventSystem::shared().pointerMove({centre.x, centre.y + 40.f});
  EXPECT_NEAR(NSMath3D::MouseDistanceToLine({-1, 0, 0}, {1, 0, 0}), 40.f, 1e-3f);
  engine::Vector3 right = cam->worldToScreenPoint({1, 0, 0});
  // Past the end of the segment the nearest point is the end itself, so the distance is √(30² +
  // 40²) = 50 and not the 40 px to the extended line.
  engine::EventSystem::shared().pointerMove({right.x + 30.f, right.y + 40.f});
  EXPECT_NEAR(NSMath3D::MouseDistanceToLine({-1, 0, 0}, {1, 0, 0}), 50.f, 1e-3f);
  engine::EventSystem::shared().reset();
}
