// The version arithmetic of the start-up: newer-than, the installed version at
// start, and which listed updates the walk installs (also when one fails).
#include <gtest/gtest.h>

#include "app/startup/UpdateSelection.h"

namespace {

VersionNumbers v(int a, int b, int c, int d) { return {a, b, c, d}; }

TEST(UpdateSelectionTest, NewerIsLexicographicAndStrict) {
  struct Case {
    VersionNumbers a, b;
    bool newer;
  } cases[] = {
      {v(1, 0, 0, 1), v(1, 0, 0, 0), true},   {v(1, 0, 0, 0), v(1, 0, 0, 0), false},
      {v(1, 0, 1, 0), v(1, 0, 0, 9), true},   {v(2, 0, 0, 0), v(1, 9, 9, 9), true},
      {v(1, 9, 9, 9), v(2, 0, 0, 0), false},  {v(1, 1, 0, 0), v(1, 0, 99, 99), true},
      {v(0, 0, 0, 99), v(0, 0, 1, 0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateSelection::isNewer(c.a, c.b), c.newer);
}

TEST(UpdateSelectionTest, InstalledVersionAtStart) {
  // The last number is 3 so that stored values fall on both sides of it: a stored 5 wins, a stored
  // 1 loses.
  const VersionNumbers builtIn = v(1, 0, 0, 3);
  struct Case {
    const char* name;
    // No value means nothing was stored, which is not an error; a value of the wrong shape is one.
    std::optional<nlohmann::json> stored;
    VersionNumbers expected;
    bool unreadable;
  } cases[] = {
      {"nothing stored", std::nullopt, builtIn, false},
      {"stored newer stays", nlohmann::json{{"majorVer", 1}, {"minorVer", 0}, {"codeVer", 0}, {"resVer", 5}},
       v(1, 0, 0, 5), false},
      {"store update wins", nlohmann::json{{"majorVer", 1}, {"minorVer", 0}, {"codeVer", 0}, {"resVer", 1}}, builtIn,
       false},
      {"missing member takes the built-in value", nlohmann::json{{"majorVer", 1}, {"resVer", 7}}, v(1, 0, 0, 7), false},
      {"not an object", nlohmann::json::array({1, 2}), builtIn, true},
      {"member not a number", nlohmann::json{{"majorVer", "x"}, {"resVer", 9}}, builtIn, true},
      {"negative member", nlohmann::json{{"majorVer", 1}, {"resVer", -4}}, builtIn, true},
  };
  for (const auto& c : cases) {
    // Several cases end at the built-in version, and this flag tells an older stored version from
    // an unreadable one. A single bad member rejects the whole record: with majorVer "x", the
    // valid resVer 9 is ignored too.
    bool unreadable = false;
    EXPECT_EQ(UpdateSelection::installedAtStart(builtIn, c.stored, &unreadable), c.expected) << c.name;
    EXPECT_EQ(unreadable, c.unreadable) << c.name;
  }
  // Built-in 2.0.0.0 after a store update over a stored 1.9.9.9.
  EXPECT_EQ(UpdateSelection::installedAtStart(
                v(2, 0, 0, 0), nlohmann::json{{"majorVer", 1}, {"minorVer", 9}, {"codeVer", 9}, {"resVer", 9}}),
            v(2, 0, 0, 0));
}

TEST(UpdateSelectionTest, WalkInstallsEachRowNewerThanWhatCameBefore) {
  struct Case {
    const char* name;
    std::vector<VersionNumbers> rows;
    VersionNumbers installed;
    // Positions in rows, not versions.
    std::vector<std::size_t> downloads;
  } cases[] = {
      {"only the newer row after the rows before it",
       {v(1, 0, 0, 4), v(1, 0, 1, 0), v(1, 0, 0, 9)},
       v(1, 0, 0, 5),
       {1}},
      {"every row in turn", {v(1, 0, 0, 1), v(1, 0, 0, 2), v(1, 0, 0, 3)}, v(1, 0, 0, 0), {0, 1, 2}},
      {"nothing newer than a store update", {v(1, 9, 0, 0), v(2, 0, 0, 0)}, v(2, 0, 0, 0), {}},
      {"an empty list", {}, v(1, 0, 0, 0), {}},
      {"a repeated row once", {v(1, 0, 0, 2), v(1, 0, 0, 2)}, v(1, 0, 0, 0), {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateSelection::walk(c.rows, c.installed), c.downloads) << c.name;
}

TEST(UpdateSelectionTest, AFailedUpdateStopsTheWalkThere) {
  const std::vector<VersionNumbers> rows = {v(1, 0, 0, 1), v(1, 0, 0, 2), v(1, 0, 0, 3)};
  EXPECT_EQ(UpdateSelection::walkUntilFailure(rows, v(1, 0, 0, 0), 1), (std::vector<std::size_t>{0}));
  EXPECT_EQ(UpdateSelection::walkUntilFailure(rows, v(1, 0, 0, 0), 0), (std::vector<std::size_t>{}));
  // A row the walk skips cannot fail.
  EXPECT_EQ(UpdateSelection::walkUntilFailure(rows, v(1, 0, 0, 2), 0), (std::vector<std::size_t>{2}));
}

}  // namespace
