// The layer check: the rules on small trees and the driver links on small maps
// written for each case, then the source tree itself against the layer map the
// build wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LayerRules.h"

namespace fs = std::filesystem;

namespace {

// Layers are listed from the lowest to the highest. A library line gives its name, its folder and
// then the libraries it links; `drivers` names the libraries that products must not link.
// board/bot lies inside board yet is a library of its own, and tools belongs to none, which the
// cases below rely on.
const char* kMap =
    "layers engine framework app board\n"
    "library engine_core engine/core\n"
    "library engine_net engine/net engine_core\n"
    "library framework framework engine_core\n"
    "library app app framework engine_core engine_net\n"
    "library board board app framework engine_core engine_net\n"
    "library board_bot board/bot board app framework engine_core engine_net\n"
    "drivers board_bot\n";

// One case adds a single file to the common tree and lists the findings it should cause, in order.
// An empty list means that the file keeps the rules.
struct TreeCase {
  const char* name;
  const char* file;                   // the one file the case adds to the tree
  const char* content;                // its text
  std::vector<std::string> expected;  // "file:line: " and the start of each message
};

class LayerCheckTree : public ::testing::TestWithParam<TreeCase> {
 protected:
  // The folder name joins the process id and the case name, so cases running at the same time in
  // separate processes do not share a tree. Removing it first clears what an earlier run with the
  // same id may have left.
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("layer-check-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
    fs::remove_all(root_);
    for (const char* f : {"engine/core/C.h", "engine/net/N.h", "framework/F.h", "app/A.h", "app/net/R.h", "board/B.h",
                          "board/Art.inc", "board/bot/Bot.h", "tools/T.h"})
      write(f, "#pragma once\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The parent folders are created first, because an ofstream does not create them and would write
  // nothing.
  void write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << text;
  }

  fs::path root_;
};

TEST_P(LayerCheckTree, FindsWhatBreaksTheRules) {
  const auto& c = GetParam();
  write(c.file, c.content);
  const auto findings = layers::checkTree(root_, layers::LayerMap::parse(kMap));
  // A fatal assertion, because the loop below uses the index of a finding to read `expected`.
  ASSERT_EQ(findings.size(), c.expected.size()) << layers::describe(findings);
  for (size_t i = 0; i < findings.size(); ++i) {
    const std::string line = findings[i].file + ":" + std::to_string(findings[i].line) + ": " + findings[i].message;
    // rfind with position 0 tests for a prefix, so a case may give just the start of a message, as
    // "everyBreachNamed" does with "upward include".
    EXPECT_EQ(line.rfind(c.expected[i], 0), 0u) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckTree,
    ::testing::Values(
        TreeCase{"ownAndLinked",
                 "app/A.cpp",
                 "#include \"app/A.h\"\n#include \"app/net/R.h\"\n#include \"framework/F.h\"\n"
                 "#include \"engine/net/N.h\"\n#include <vector>\n#include \"nlohmann/json.hpp\"\n",
                 {}},
        TreeCase{"upward",
                 "framework/F.cpp",
                 "#include \"framework/F.h\"\n#include \"app/A.h\"\n",
                 {"framework/F.cpp:2: upward include: app/A.h"}},
        TreeCase{"upwardInAngles",
                 "app/A.cpp",
                 "// the game\n#  include <board/B.h>\n",
                 {"app/A.cpp:2: upward include: board/B.h"}},
        TreeCase{"upwardRelative",
                 "app/net/R.cpp",
                 "#include \"../../board/B.h\"\n",
                 {"app/net/R.cpp:1: upward include: board/B.h"}},
        TreeCase{"besideItself", "board/B.cpp", "#include \"Art.inc\"\n#include \"B.h\"\n", {}},
        TreeCase{"engineLibraryNotLinked",
                 "engine/core/C.cpp",
                 "#include \"engine/net/N.h\"\n",
                 {"engine/core/C.cpp:1: includes engine/net/N.h of library engine_net, which engine_core does not"}},
        TreeCase{"lowerLayerNotLinked",
                 "framework/F.cpp",
                 "#include \"engine/net/N.h\"\n",
                 {"framework/F.cpp:1: includes engine/net/N.h of library engine_net, which framework does not"}},
        TreeCase{"noLibrary",
                 "board/B.cpp",
                 "#include \"tools/T.h\"\n",
                 {"board/B.cpp:1: includes tools/T.h, which belongs to no library"}},
        TreeCase{"productIncludesDriver",
                 "board/B.cpp",
                 "#include \"board/bot/Bot.h\"\n",
                 {"board/B.cpp:1: includes board/bot/Bot.h of library board_bot, which board does not link"}},
        TreeCase{"driverIncludesProduct", "board/bot/Bot.cpp", "#include \"board/B.h\"\n#include \"Bot.h\"\n", {}},
        TreeCase{"programsIncludeAnything", "tools/T.cpp", "#include \"board/B.h\"\n#include \"engine/net/N.h\"\n", {}},
        TreeCase{"everyBreachNamed",
                 "engine/core/C.cpp",
                 "#include \"framework/F.h\"\n\n#include \"board/B.h\"\n",
                 {"engine/core/C.cpp:1: upward include", "engine/core/C.cpp:3: upward include"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first text has a library without a folder, the second an unknown keyword and the third a
// program without a folder. Each must throw, so that a malformed map cannot pass for one with
// fewer rules.
TEST(LayerMap, RefusesALineItDoesNotUnderstand) {
  EXPECT_THROW(layers::LayerMap::parse("layers engine\nlibrary engine_core\n"), std::runtime_error);
  EXPECT_THROW(layers::LayerMap::parse("depends a b\n"), std::runtime_error);
  EXPECT_THROW(layers::LayerMap::parse("program game\n"), std::runtime_error);
}

// Unlike in TreeCase, the expected lines are compared whole, so the full message has to be given.
struct LinkCase {
  const char* name;
  const char* map;                    // libraries, drivers and programs
  std::vector<std::string> expected;  // each finding as "file:line: message"
};

class DriverLinks : public ::testing::TestWithParam<LinkCase> {};

// checkLinks() works on the parsed map alone, so these cases need no files on disk.
TEST_P(DriverLinks, OnlyTestsLinkADriver) {
  const auto findings = layers::checkLinks(layers::LayerMap::parse(GetParam().map));
  std::vector<std::string> lines;
  for (const auto& f : findings) lines.push_back(f.file + ":" + std::to_string(f.line) + ": " + f.message);
  EXPECT_EQ(lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverLinks,
    ::testing::Values(LinkCase{"driverLinksProduct",
                               "library board board\nlibrary board_bot board/bot board\ndrivers board_bot\n"
                               "program game game board\n",
                               {}},
                      LinkCase{"driverOnDriver",
                               "library board board\nlibrary board_bot board/bot board\n"
                               "library single_bot single/bot board_bot board\ndrivers board_bot single_bot\n",
                               {}},
                      LinkCase{"productLinksDriver",
                               "library board board\nlibrary board_bot board/bot board\n"
                               "library single single board board_bot\ndrivers board_bot\n",
                               {"single/CMakeLists.txt:0: library single links the driver library board_bot"}},
                      LinkCase{"programLinksDriver",
                               "library board board\nlibrary board_bot board/bot board\ndrivers board_bot\n"
                               "program game game board_bot board\n",
                               {"game/CMakeLists.txt:0: program game links the driver library board_bot"}},
                      LinkCase{"noDrivers", "library board board\nprogram game game board\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the map the build wrote before the tests below depend on it: a map that lacked libraries
// or drivers could let those tests pass without checking much.
TEST(LayerMap, ListsTheLibrariesTheBuildMade) {
  std::ifstream in(GAME_LAYER_MAP);
  ASSERT_TRUE(in) << GAME_LAYER_MAP;
  const auto map = layers::LayerMap::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_EQ(map.layers.front(), "engine");
  std::vector<std::string> names;
  for (const auto& lib : map.libraries) names.push_back(lib.name);
  // Only presence is checked, so the build may gain further libraries without a change here.
  for (const char* expected : {"engine_core", "engine_ui", "framework", "app", "board", "single"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  for (const char* driver : {"board_bot", "single_bot"})
    EXPECT_NE(std::find(map.drivers.begin(), map.drivers.end(), driver), map.drivers.end()) << driver;
  // The count is fatal because front() on an empty vector is undefined. It is also exact: a second
  // program in the map fails this test.
  ASSERT_EQ(map.programs.size(), 1u);
  EXPECT_EQ(map.programs.front().name, "game");
  EXPECT_NE(std::find(map.programs.front().links.begin(), map.programs.front().links.end(), "single"),
            map.programs.front().links.end());
}

// Applies the rules tried out on the small trees above to the real sources; on failure the message
// lists the findings.
TEST(LayerCheck, TheSourceTreeKeepsItsLayers) {
  std::ifstream in(GAME_LAYER_MAP);
  ASSERT_TRUE(in) << GAME_LAYER_MAP;
  const auto map = layers::LayerMap::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  const auto findings = layers::checkTree(GAME_SOURCE_DIR, map);
  EXPECT_TRUE(findings.empty()) << layers::describe(findings);
}

// Needs the map but not the sources, since links are declared in the build and an unwanted one can
// exist without any include.
TEST(LayerCheck, NoProductLinksADriver) {
  std::ifstream in(GAME_LAYER_MAP);
  ASSERT_TRUE(in) << GAME_LAYER_MAP;
  const auto findings =
      layers::checkLinks(layers::LayerMap::parse(std::string(std::istreambuf_iterator<char>(in), {})));
  EXPECT_TRUE(findings.empty()) << layers::describe(findings);
}

}  // namespace
