/*
 * Parses table cell texts into numbers, flags, colours, vectors and dates, and writes reals back
 * as text. The composite parsers split at commas and pass each part to toFloat(), so blanks around
 * parts are accepted and an empty part fails. Malformed numbers and wrong part counts throw
 * std::invalid_argument, while numbers that do not fit throw std::out_of_range. Parsing and
 * writing use from_chars and to_chars, so the decimal point does not depend on the locale.
 */
#include "framework/data/NSConvert.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "framework/data/NSObj.h"

namespace {

const char* const kFormat = "Input string was not in a correct format.";

std::string_view trimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

template <class I>
I parseInteger(std::string_view text, const char* typeName) {
  std::string_view s = trimBlanks(text);
  // from_chars refuses a leading plus, so it is removed here. The second sign check is then
  // needed, or "+-5" would be read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) throw std::invalid_argument(kFormat);
  }
  if (s.empty()) throw std::invalid_argument(kFormat);
  I v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range(std::string("Value was either too large or too small for an ") + typeName + ".");
  // from_chars stops at the first character it cannot use; comparing the end pointer rejects texts
  // such as "12a" or "1.5" for an integer.
  if (ec != std::errc() || p != s.data() + s.size()) throw std::invalid_argument(kFormat);
  return v;
}

template <class F>
F parseReal(std::string_view text, const char* typeName) {
  std::string_view s = trimBlanks(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) throw std::invalid_argument(kFormat);
  }
  if (s.empty()) throw std::invalid_argument(kFormat);
  // Only digits, one sign, a point and an exponent: no "inf", "nan" or hexadecimal forms.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      throw std::invalid_argument(kFormat);
  F v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Depends on the target type: "1e50" is out of range for a float but fine for a double.
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range(std::string("Value was either too large or too small for a ") + typeName + ".");
  if (ec != std::errc() || p != s.data() + s.size()) throw std::invalid_argument(kFormat);
  return v;
}

// Up to four comma-separated parts; the count is 5 when there are more.
struct Parts {
  // Views into the split text, valid only as long as that text.
  std::string_view part[4];
  size_t size = 0;
};
Parts splitCommas(std::string_view s) {
  Parts parts;
  size_t start = 0;
  while (true) {
    size_t c = s.find(',', start);
    // Reached with four parts only if a comma followed the fourth, so "1,2,3,4," already counts as
    // too many. An empty text gives one empty part.
    if (parts.size == 4) {
      parts.size = 5;
      return parts;
    }
    if (c == std::string_view::npos) {
      parts.part[parts.size++] = s.substr(start);
      return parts;
    }
    parts.part[parts.size++] = s.substr(start, c - start);
    start = c + 1;
  }
}

template <class F>
std::string shortest(F v) {
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back to the same value, so
  // 0.1f becomes "0.1"; 64 characters are ample for that.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string();
}

}  // namespace

namespace NSConvert {

int32_t toInt(std::string_view text) { return parseInteger<int32_t>(text, "Int32"); }
int64_t toLong(std::string_view text) { return parseInteger<int64_t>(text, "Int64"); }
float toFloat(std::string_view text) { return parseReal<float>(text, "Single"); }
double toDouble(std::string_view text) { return parseReal<double>(text, "Double"); }
// Flags are numbers: "2" is true, "0" and "-1" are false, and the word "true" throws.
bool toBool(std::string_view text) { return toInt(text) > 0; }

engine::Color toColor(std::string_view text) {
  Parts p = splitCommas(text);
  if (p.size != 3 && p.size != 4) throw std::invalid_argument("A colour needs three or four comma-separated numbers.");
  // Alpha defaults to 1, so "1,0.5,0" is fully opaque.
  return {toFloat(p.part[0]), toFloat(p.part[1]), toFloat(p.part[2]), p.size == 4 ? toFloat(p.part[3]) : 1.f};
}

engine::Vector3 toVector3(std::string_view text) {
  Parts p = splitCommas(text);
  if (p.size != 3) throw std::invalid_argument("A vector needs three comma-separated numbers.");
  return {toFloat(p.part[0]), toFloat(p.part[1]), toFloat(p.part[2])};
}

NSDateTime toDateTime(std::string_view text) {
  std::string_view s = trimBlanks(text);
  // An empty cell or exactly "0" stands for no date and gives the default time; other texts go to
  // the date parser.
  if (s.empty() || s == "0") return NSObj::default_time();
  return NSDateTime::parse(s);
}

std::string text(float v) { return shortest(v); }
std::string text(double v) { return shortest(v); }

}  // namespace NSConvert
