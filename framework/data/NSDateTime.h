#pragma once
// A local date and time as 100-nanosecond ticks since 0001-01-01 00:00:00, the
// value type of date members in records. Parsing and text forms are fixed and
// independent of the machine's locale.
#include <cstdint>
#include <string>
#include <string_view>

class NSDateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 86'400LL * TicksPerSecond;

  constexpr NSDateTime() = default;
  constexpr explicit NSDateTime(int64_t ticks) : ticks_(ticks) {}

  // Throws std::invalid_argument (class and method in the message) for a date that does not exist.
  static NSDateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0);
  // Accepts "yyyy-MM-dd", "yyyy/MM/dd" or "M/d/yyyy", each optionally followed by a blank (or "T")
  // and "H:mm[:ss[.fffffff]]", an optional AM/PM and an optional "Z". Throws std::invalid_argument
  // whose message does not repeat the text.
  static NSDateTime parse(std::string_view text);
  static bool tryParse(std::string_view text, NSDateTime& out);
  // Now, on the machine's local clock.
  static NSDateTime now();

  constexpr int64_t ticks() const { return ticks_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>((ticks_ % TicksPerDay) / (3600 * TicksPerSecond)); }
  int minute() const { return static_cast<int>((ticks_ % (3600 * TicksPerSecond)) / (60 * TicksPerSecond)); }
  int second() const { return static_cast<int>((ticks_ % (60 * TicksPerSecond)) / TicksPerSecond); }

  // "yyyy-MM-dd HH:mm:ss", with ".fffffff" when there is a fraction of a second.
  std::string toString() const;

  constexpr auto operator<=>(const NSDateTime&) const = default;

 private:
  int64_t ticks_ = 0;
};
