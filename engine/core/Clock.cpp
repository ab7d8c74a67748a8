/*
 * Tells the time in ticks, either from the system or from a fixed value, and converts ticks to
 * calendar fields and back. The conversions go through a day count relative to 1970-01-01, made
 * and undone by two helpers that treat March as the first month, so that a leap day falls at the
 * end of the counted year. The fixed value and its mode flag are atomics shared by all the clock's
 * methods.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {
namespace {
// Ticks from year 1 to the Unix epoch.
constexpr int64_t kEpochTicks = 621355968000000000LL;
std::atomic<bool> fixedMode{false};
std::atomic<int64_t> fixedTicks{0};

int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February belong to the previous counted year. For 0001-01-01 that gives year 0 and
  // day 306 of it, so the result is 306 - 719468 = -719162.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted first to land in the right 400-year
  // era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. Day 0 gives day 135080 of era 4, year 369 of
  // it and day 306 of that year, which comes out as 1 January 1970.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

int64_t Clock::utcNowTicks() {
  if (fixedMode) return fixedTicks.load();
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return kEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t Clock::nowTicks() {
  // A fixed time is returned as it is by both clocks, with no zone offset between them.
  if (fixedMode) return fixedTicks.load();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset includes daylight saving time; two hours east of UTC adds 7200 * 10,000,000 ticks.
  return utcNowTicks() + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

void Clock::setFixed(int64_t ticks) {
  // The value goes in before the flag, so a reader that sees the fixed mode also sees this time.
  fixedTicks = ticks;
  fixedMode = true;
}

void Clock::advance(int64_t ticks) {
  // A running clock is first frozen at the present local time, so it stands still after this call.
  if (!fixedMode) setFixed(nowTicks());
  fixedTicks += ticks;
}

void Clock::useSystem() { fixedMode = false; }

DateTime DateTime::fromTicks(int64_t ticks) {
  DateTime dt;
  int64_t days = ticks / (Clock::kTicksPerSecond * 86400);
  int64_t rest = ticks % (Clock::kTicksPerSecond * 86400);
  // The day count starts at year 1 and the helper's at 1970, so the negative day number of
  // 0001-01-01 is added.
  civilFromDays(days + daysFromCivil(1, 1, 1), dt.year, dt.month, dt.day);
  int64_t secs = rest / Clock::kTicksPerSecond;
  dt.hour = static_cast<int>(secs / 3600);
  dt.minute = static_cast<int>(secs / 60 % 60);
  dt.second = static_cast<int>(secs % 60);
  dt.millisecond = static_cast<int>(rest % Clock::kTicksPerSecond / 10000);
  return dt;
}

int64_t DateTime::ticks() const {
  int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - daysFromCivil(1, 1, 1);
  int64_t secs = days * 86400 + hour * 3600LL + minute * 60LL + second;
  return secs * Clock::kTicksPerSecond + millisecond * 10000LL;
}

bool DateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::valid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

int DateTime::dayOfWeek() const {
  int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Adding 11 makes up for a negative remainder and for the Thursday: day 0 gives 11 % 7 = 4, and
  // day -1 gives 10 % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

}  // namespace engine
