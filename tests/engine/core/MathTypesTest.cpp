/*
 * Checks rotation maths, log capture and the main-thread queue, each without an engine. Vectors
 * are compared by component within a tolerance, since the rotations are computed in floating
 * point.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Quaternion.h"

using namespace engine;

namespace {
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // Angles read back wrapped into 0 to 360: -10 becomes 350, 370 becomes 10, and 720 becomes 0.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{0, 0, 90}, {0, 0, 90}},      {{0, 0, -90}, {0, 0, 270}},
      {{30, 40, 50}, {30, 40, 50}},     {{-10, 370, 0}, {350, 10, 0}}, {{0, 0, 720}, {0, 0, 0}},
      {{10, 200, 300}, {10, 200, 300}},
  };
  for (auto& c : cases) expectNear(Quaternion::euler(c.in).eulerAngles(), c.out);
}

TEST(Quaternion, RotatesVectors) {
  expectNear(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up());
  expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  expectNear(Quaternion::angleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
  expectNear(Quaternion::fromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
  auto q = Quaternion::euler(12, 34, 56);
  // Turning a vector by `q` and then by its inverse must restore it.
  expectNear(Quaternion::inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
}

TEST(LogCapture, SeesLinesOfItsLifetime) {
  Log::info("before");
  LogCapture cap;
  Log::warning("value {} of {}", 3, "x");
  Log::error("bad");
  EXPECT_TRUE(cap.contains("value 3 of x", LogLevel::Warning));
  EXPECT_FALSE(cap.contains("before"));
  // The level filters the match: the text was captured, but as a warning.
  EXPECT_FALSE(cap.contains("value", LogLevel::Error));
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}

TEST(MainThreadQueue, DrainsInOrderAndDefersWorkPostedWhileDraining) {
  MainThreadQueue q;
  std::vector<int> seen;
  q.post([&] {
    seen.push_back(1);
    // Work posted during a drain waits for the next one, so a job that posts itself again can't
    // keep `drain` from returning.
    q.post([&] { seen.push_back(3); });
  });
  q.post([&] { seen.push_back(2); });
  q.drain();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  q.drain();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
