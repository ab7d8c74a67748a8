#include "framework/data/NSDateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719162 days lie between 0001-01-01 and 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;
}

void civilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m - 1];
}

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
      hour = hour % 12 + (pm ? 12 : 0);
    }
    c.take('Z');
    c.blanks();
    if (!c.end()) return false;
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  out = NSDateTime::fromParts(year, month, day, hour, minute, second, fraction);
  return true;
}

}  // namespace

NSDateTime NSDateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TicksPerSecond)
    throw std::invalid_argument("NSDateTime::fromParts: the date and time does not exist");
  const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return NSDateTime(days * TicksPerDay + ((hour * 60LL + minute) * 60 + second) * TicksPerSecond + fractionTicks);
}

bool NSDateTime::tryParse(std::string_view text, NSDateTime& out) { return parseImpl(text, out); }

NSDateTime NSDateTime::parse(std::string_view text) {
  NSDateTime out;
  if (!parseImpl(text, out)) throw std::invalid_argument("String was not recognized as a valid DateTime.");
  return out;
}

NSDateTime NSDateTime::now() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  const int64_t subTicks = (std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() % 1'000'000'000) / 100;
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec > 59 ? 59 : local.tm_sec, subTicks < 0 ? 0 : subTicks);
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
  if (fraction != 0) s += fmt::format(".{:07}", fraction);
  return s;
}
