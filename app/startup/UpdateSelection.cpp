/*
 * Orders four-part versions, settles which version counts as installed at start-up, and works out
 * which listed rows an update walk would install. Both walks share one loop that carries the
 * installed version forward, so a row is judged against the rows accepted before it. The functions
 * work on their arguments alone and keep no state.
 */
#include "app/startup/UpdateSelection.h"

#include <tuple>

bool UpdateSelection::isNewer(const VersionNumbers& a, const VersionNumbers& b) {
  return std::tie(a.majorVer, a.minorVer, a.codeVer, a.resVer) > std::tie(b.majorVer, b.minorVer, b.codeVer, b.resVer);
}

VersionNumbers UpdateSelection::installedAtStart(const VersionNumbers& builtIn,
                                                 const std::optional<nlohmann::json>& stored,
                                                 bool* storedWasUnreadable) {
  if (storedWasUnreadable) *storedWasUnreadable = false;
  if (!stored) return builtIn;
  if (!stored->is_object()) {
    if (storedWasUnreadable) *storedWasUnreadable = true;
    return builtIn;
  }
  VersionNumbers v = builtIn;
  struct Member {
    const char* key;
    int VersionNumbers::*field;
  };
  static constexpr Member members[] = {{"majorVer", &VersionNumbers::majorVer},
                                       {"minorVer", &VersionNumbers::minorVer},
                                       {"codeVer", &VersionNumbers::codeVer},
                                       {"resVer", &VersionNumbers::resVer}};
  for (const auto& m : members) {
    auto it = stored->find(m.key);
    if (it == stored->end() || it->is_null()) continue;
    // One bad member discards the whole stored version, even members already copied into v. A
    // string "3" or a float 3.0 is refused here as well.
    if (!it->is_number_integer()) {
      if (storedWasUnreadable) *storedWasUnreadable = true;
      return builtIn;
    }
    const auto n = it->get<long long>();
    // Checked while still a long long, because 2147483648 would not fit the int field.
    if (n < 0 || n > 0x7fffffff) {
      if (storedWasUnreadable) *storedWasUnreadable = true;
      return builtIn;
    }
    v.*(m.field) = static_cast<int>(n);
  }
  return isNewer(builtIn, v) ? builtIn : v;
}

std::vector<std::size_t> UpdateSelection::walk(const std::vector<VersionNumbers>& rows, VersionNumbers installed) {
  // No row has the index rows.size(), so the failure branch is never reached.
  return walkUntilFailure(rows, installed, rows.size());
}

std::vector<std::size_t> UpdateSelection::walkUntilFailure(const std::vector<VersionNumbers>& rows,
                                                           VersionNumbers installed, std::size_t failedRow) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!isNewer(rows[i], installed)) continue;
    if (i == failedRow) break;
    out.push_back(i);
    installed = rows[i];
  }
  return out;
}
