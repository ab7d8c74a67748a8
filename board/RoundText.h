#pragma once
// The small texts of round rows: goal texts of pairs "kind,count" joined by "|".
#include <string>
#include <utility>
#include <vector>

struct RoundText {
  // Pairs of decimal integers; parts with fewer than two fields or fields that
  // are not integers are skipped (the latter logged).
  static std::vector<std::pair<int, int>> parseKindCounts(const std::string& text);
};
