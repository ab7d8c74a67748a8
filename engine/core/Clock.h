#pragma once
// The local wall clock in 100-nanosecond ticks since 1 January of year 1, the
// unit the game's configuration queries and records use. Tests fix or advance it.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Local time now (or the fixed time a test set).
  static int64_t nowTicks();
  static int64_t utcNowTicks();
  static void setFixed(int64_t ticks);
  static void advance(int64_t ticks);
  static void useSystem();
};

// A calendar date and time of day (proleptic Gregorian), to and from ticks.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

  static DateTime fromTicks(int64_t ticks);
  int64_t ticks() const;
  // False for impossible dates (month 13, 30 February, ...).
  bool valid() const;
  // 0 = Sunday.
  int dayOfWeek() const;
  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);
  bool operator==(const DateTime&) const = default;
};

}  // namespace engine
