/*
 * Converts between date text or parts and the tick count that NSDateTime stores. Parsing walks the
 * text once with a cursor, works out the field order, checks the ranges and hands the parts to
 * fromParts, which does the tick arithmetic. Going the other way, the date accessors and toString
 * cut the ticks into whole days and let the engine's calendar name the date.
 */
#include "framework/data/NSDateTime.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Clock.h"

namespace {

// Calendar arithmetic is the engine's; ticks count from 0001-01-01 in both.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Only a date goes in, so the quotient is whole days since 0001-01-01, which is day 0:
  // 0001-01-02 gives 1.
  return engine::DateTime{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)}.ticks() /
         NSDateTime::TicksPerDay;
}

void civilFromDays(int64_t days, int& year, int& month, int& day) {
  const auto dt = engine::DateTime::fromTicks(days * NSDateTime::TicksPerDay);
  year = dt.year;
  month = dt.month;
  day = dt.day;
}

int daysInMonth(int y, int m) { return engine::DateTime::daysInMonth(y, m); }

// A read position over the text. peek gives '\0' at the end, so taking a real character simply
// fails there without a length check.
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool end() const { return i >= s.size(); }
  char peek() const { return end() ? '\0' : s[i]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i;
    return true;
  }
  // Reads 1..maxDigits decimal digits.
  bool number(int& out, int maxDigits, int* digits = nullptr) {
    int n = 0, v = 0;
    // The limit keeps v small and leaves extra digits for the caller's next check: in "12345-1-1"
    // the year stops at 1234 and the 5 is refused as a separator.
    while (!end() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
      v = v * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    if (digits) *digits = n;
    out = v;
    return n > 0;
  }
  void blanks() {
    while (!end() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
};

bool parseImpl(std::string_view text, NSDateTime& out) {
  Cursor c{text};
  c.blanks();
  int a = 0, b = 0, d = 0, digitsA = 0;
  int year, month, day;
  if (!c.number(a, 4, &digitsA)) return false;
  char sep = c.peek();
  if (sep != '-' && sep != '/') return false;
  ++c.i;
  if (!c.number(b, 2)) return false;
  if (!c.take(sep)) return false;
  int digitsD = 0;
  if (!c.number(d, 4, &digitsD)) return false;
  // Four leading digits mean year first. Otherwise only slashes with a four-digit last number are
  // taken, month first: 3/4/2024 is 4 March.
  if (digitsA == 4) {
    year = a, month = b, day = d;
  } else if (sep == '/' && digitsD == 4) {
    month = a, day = b, year = d;
  } else {
    return false;
  }
  int hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  if (!c.end()) {
    if (!c.take('T')) {
      if (c.peek() != ' ') return false;
      c.blanks();
    }
    if (!c.number(hour, 2) || !c.take(':') || !c.number(minute, 2)) return false;
    if (c.take(':')) {
      if (!c.number(second, 2)) return false;
      if (c.take('.')) {
        int n = 0;
        int64_t scale = 1'000'000;
        while (!c.end() && c.peek() >= '0' && c.peek() <= '9') {
          // The first digit is worth 1,000,000 ticks, so ".25" gives 2,000,000 + 500,000. Digits
          // after the seventh are read but dropped.
          if (n < 7) fraction += (c.peek() - '0') * scale, scale /= 10;
          ++c.i;
          ++n;
        }
        if (n == 0) return false;
      }
    }
    c.blanks();
    if (c.peek() == 'A' || c.peek() == 'P' || c.peek() == 'a' || c.peek() == 'p') {
      const bool pm = c.peek() == 'P' || c.peek() == 'p';
      ++c.i;
      if (!c.take('M') && !c.take('m')) return false;
      if (hour < 1 || hour > 12) return false;
      // 12 counts as 0 within its half of the day: 12 AM becomes 0, 12 PM 12 and 1 PM 13.
      hour = hour % 12 + (pm ? 12 : 0);
    }
    // The Z is accepted but does not shift the time.
    c.take('Z');
    c.blanks();
    if (!c.end()) return false;
  }
  // daysInMonth comes last, so it sees only a year and month in range. Failing here also keeps
  // fromParts from throwing out of tryParse.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  out = NSDateTime::fromParts(year, month, day, hour, minute, second, fraction);
  return true;
}

}  // namespace

NSDateTime NSDateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                 int64_t fractionTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TicksPerSecond)
    throw std::invalid_argument("NSDateTime::fromParts: the date and time does not exist");
  const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The time becomes seconds first, in 64 bits: 01:02:03 is 3723 seconds.
  return NSDateTime(days * TicksPerDay + ((hour * 60LL + minute) * 60 + second) * TicksPerSecond + fractionTicks);
}

bool NSDateTime::tryParse(std::string_view text, NSDateTime& out) { return parseImpl(text, out); }

NSDateTime NSDateTime::parse(std::string_view text) {
  NSDateTime out;
  if (!parseImpl(text, out)) throw std::invalid_argument("String was not recognized as a valid DateTime.");
  return out;
}

NSDateTime NSDateTime::now() {
  // The engine's clock, so tests can fix the local time.
  return NSDateTime(engine::Clock::nowTicks());
}

int NSDateTime::year() const {
  int y, m, d;
  civilFromDays(ticks_ / TicksPerDay, y, m, d);
  return y;
}
int NSDateTime::month() const {
  int y, m, d;
  civilFromDays(ticks_ / TicksPerDay, y, m, d);
  return m;
}
int NSDateTime::day() const {
  int y, m, d;
  civilFromDays(ticks_ / TicksPerDay, y, m, d);
  return d;
}

std::string NSDateTime::toString() const {
  int y, m, d;
  civilFromDays(ticks_ / TicksPerDay, y, m, d);
  const int64_t fraction = ticks_ % TicksPerSecond;
  std::string s = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, hour(), minute(), second());
  // Padding to seven digits keeps the place value: one tick is ".0000001".
  if (fraction != 0) s += fmt::format(".{:07}", fraction);
  return s;
}
