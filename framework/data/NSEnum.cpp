/*
 * Builds a table of names and values from an enumerator list held as text, then finds values by
 * name and names by value. The constructor fills the entries once; the lookups scan them in
 * declaration order, so the first name wins when two share a value.
 */
#include "framework/data/NSEnum.h"

#include <charconv>
#include <stdexcept>

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The sign comes off before the 0x test, so "-0x10" is -16 when hex is allowed. Leftover
// characters or a value outside 32 bits fail and leave out unchanged.
bool parseInt(std::string_view s, int& out, bool allowHex) {
  s = trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (allowHex && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  v = negative ? -v : v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

NSEnumInfo::NSEnumInfo(std::string name, std::string_view enumerators) : name_(std::move(name)) {
  int next = 0;
  size_t start = 0;
  // The last item moves start to one past the size, which ends the loop.
  while (start <= enumerators.size()) {
    size_t comma = enumerators.find(',', start);
    if (comma == std::string_view::npos) comma = enumerators.size();
    std::string_view item = trim(enumerators.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) continue;  // a trailing comma
    std::string_view entryName = item;
    // As in C++, an entry without a value follows the one before it: "A, B = 5, C" gives 0, 5, 6.
    int value = next;
    if (size_t eq = item.find('='); eq != std::string_view::npos) {
      entryName = trim(item.substr(0, eq));
      if (!parseInt(item.substr(eq + 1), value, true))
        throw std::logic_error("NSEnumInfo::NSEnumInfo: " + name_ + "::" + std::string(entryName) +
                               " must have an integer literal value");
    }
    entries_.push_back({std::string(entryName), value});
    next = value + 1;
  }
}

std::optional<int> NSEnumInfo::valueOf(std::string_view n) const {
  for (const auto& e : entries_)
    if (e.name == n) return e.value;
  return std::nullopt;
}

const std::string* NSEnumInfo::nameOf(int value) const {
  for (const auto& e : entries_)
    if (e.value == value) return &e.name;
  return nullptr;
}

int NSEnumInfo::parse(std::string_view text) const {
  std::string_view t = trim(text);
  // Names are tried first. A number passes even if no entry has it, so what text() gives for an
  // unnamed value reads back; hex is refused here.
  if (auto v = valueOf(t)) return *v;
  if (!t.empty() && ((t.front() >= '0' && t.front() <= '9') || t.front() == '-' || t.front() == '+')) {
    int v = 0;
    if (parseInt(t, v, false)) return v;
  }
  throw std::invalid_argument("Requested value was not found in " + name_ + ".");
}

std::string NSEnumInfo::text(int value) const {
  if (const std::string* n = nameOf(value)) return *n;
  return std::to_string(value);
}
