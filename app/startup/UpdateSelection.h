#pragma once
// The version arithmetic of the start-up update: which of four version numbers
// is newer, how the installed version follows the built-in and the stored
// ones, and which rows of the downloaded version list the update walk installs.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

struct VersionNumbers {
  int majorVer = 0;
  int minorVer = 0;
  int codeVer = 0;
  int resVer = 0;

  bool operator==(const VersionNumbers&) const = default;
};

class UpdateSelection {
 public:
  // Lexicographic over (major, minor, code, res); equal versions are not newer.
  static bool isNewer(const VersionNumbers& a, const VersionNumbers& b);

  // The installed version at start-up: the built-in one when nothing usable is stored or when
  // the built-in one is newer (an application update from the store); else the stored numbers,
  // a missing member taking the built-in value. `stored` is the stored JSON object, if any;
  // a stored value that is not an object of integers reads as nothing stored.
  static VersionNumbers installedAtStart(const VersionNumbers& builtIn, const std::optional<nlohmann::json>& stored,
                                         bool* storedWasUnreadable = nullptr);

  // The rows the walk downloads, in list order, when every download succeeds: each row newer
  // than the version installed by the rows before it.
  static std::vector<std::size_t> walk(const std::vector<VersionNumbers>& rows, VersionNumbers installed);
  // The same walk when the download of the row at list index `failedRow` fails: the walk stops
  // there; the answer is the rows that were installed before it.
  static std::vector<std::size_t> walkUntilFailure(const std::vector<VersionNumbers>& rows, VersionNumbers installed,
                                                   std::size_t failedRow);
};
