/*
 * Splits a goal text at each bar and reads the first two fields of each part as integers. For
 * example, "201,5|3,2" gives (201,5) and (3,2), in text order and with duplicates kept.
 */
#include "board/RoundText.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"

namespace {
bool toInt(std::string_view s, int& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole field must be used up, so "12x" fails although 12 was read.
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::vector<std::pair<int, int>> RoundText::parseKindCounts(const std::string& text) {
  std::vector<std::pair<int, int>> out;
  std::string_view rest(text);
  while (true) {
    size_t bar = rest.find('|');
    std::string_view part = rest.substr(0, bar);
    size_t c1 = part.find(',');
    // A part without a comma, such as an empty one, is dropped without a log line.
    if (c1 != std::string_view::npos) {
      std::string_view a = part.substr(0, c1);
      std::string_view b = part.substr(c1 + 1);
      size_t c2 = b.find(',');
      // Further fields are ignored: "3,2,9" gives (3,2).
      if (c2 != std::string_view::npos) b = b.substr(0, c2);
      int kind = 0, count = 0;
      if (toInt(a, kind) && toInt(b, count))
        out.emplace_back(kind, count);
      else
        engine::Log::warning("RoundText::parseKindCounts: skipped the part \"{}\" of \"{}\"", std::string(part), text);
    }
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return out;
}
