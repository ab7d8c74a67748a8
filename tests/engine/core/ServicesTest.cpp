/*
 * Covers the random, clock, device identifier and UTF-8 helpers. Clock, paths and device keep
 * process-wide state, so the tests that change it put it back before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SeededStreamsRepeatAndStayInRange) {
  // `a` and `b` share a seed and must make the same calls in the same order to stay in step, which
  // is why `b` also draws values that are thrown away.
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.range(3, 9);
    EXPECT_EQ(x, b.range(3, 9));
    EXPECT_GE(x, 3);
    // The integer range excludes its upper bound, while the float range below may reach it.
    EXPECT_LT(x, 9);
    differs |= x != c.range(3, 9);
    float f = a.range(-1.f, 1.f);
    (void)b.range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
    EXPECT_LE(a.insideUnitSphere().sqrMagnitude(), 1.f);
    (void)b.insideUnitSphere();
  }
  EXPECT_TRUE(differs);
  // An empty range returns its bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Clock, TicksAndDatesRoundTrip) {
  struct Case {
    DateTime dt;
    long long ticks;
  };
  // Ticks count from the first day of year 1 at 10,000,000 per second.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0LL},
      {{1970, 1, 1, 0, 0, 0}, 621355968000000000LL},
      {{2010, 1, 1, 1, 1, 1}, 633979044610000000LL},
      {{2024, 2, 29, 23, 59, 59}, 638448479990000000LL},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.dt.ticks(), c.ticks);
    EXPECT_EQ(DateTime::fromTicks(c.ticks), c.dt);
  }
  EXPECT_FALSE((DateTime{2023, 2, 29}).valid());
  EXPECT_EQ((DateTime{1970, 1, 1}).dayOfWeek(), 4);
  Clock::setFixed(cases[2].ticks);
  EXPECT_EQ(Clock::nowTicks(), cases[2].ticks);
  Clock::advance(Clock::kTicksPerSecond);
  // The fixed time ends in second 1, so advancing by one second gives 2.
  EXPECT_EQ(DateTime::fromTicks(Clock::nowTicks()).second, 2);
  Clock::useSystem();
  EXPECT_GT(DateTime::fromTicks(Clock::nowTicks()).year, 2020);
}

TEST(Device, IdentifierIsMadeOnceAndKept) {
  auto dir = std::filesystem::temp_directory_path() / ("device-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Paths::setDataDir(dir.string());
  Device::reset();
  std::string id = Device::uniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // Drops the identifier held in memory, so the next call has to read it back from the data
  // folder. Once the folder is deleted as well, nothing is left to read and a new identifier is
  // made.
  Device::reset();
  EXPECT_EQ(Device::uniqueIdentifier(), id);
  std::filesystem::remove_all(dir);
  Device::reset();
  EXPECT_NE(Device::uniqueIdentifier(), id);
  std::filesystem::remove_all(dir);
  Paths::reset();
  Device::reset();
}

#include "engine/core/Utf8.h"

TEST(Utf8, AcceptsWellFormedTextOnly) {
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"金币 x2", true},
      {"\xF0\x9F\x8E\xAE", true},
      {"\x80", false},              // stray continuation byte
      {"\xC0\xAF", false},          // over-long "/"
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE9\x87", false},          // cut short
  };
  // The text is printed on failure because the cases have no names.
  for (auto& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.ok) << c.text;
}
