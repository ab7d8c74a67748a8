/*
 * Checks the key and text store against real files: what it reads back, what it refuses, and what
 * it does with a damaged or half-written file. Each test gets an empty folder of its own, often
 * plants a file there, opens a store on it and looks at the entries, the log and the files left
 * behind. Changes stay in memory until save() or flush(): flush() writes before it returns, while
 * save() marks them for a write that happens at the latest when the store closes. Tests that use
 * save() therefore close the store before they reopen the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/store/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (auto& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("capsgame-store-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The shared store outlives a single test and may point into this folder, so it goes first,
    // then the path setting, then the folder itself.
    PreferenceStore::resetShared();
    Paths::reset();
    fs::remove_all(dir);
  }
  std::string file() const { return (dir / PreferenceStore::kDefaultFileName).string(); }
  void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The extension is only the part after the last dot, so a name that starts with prefs.json still
  // matches. Folder order is unspecified, so callers must not rely on the order of the result.
  std::vector<fs::path> corruptCopies() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".corrupt") out.push_back(e.path());
    return out;
  }
  fs::path dir;
};

TEST_F(PreferenceStoreTest, MissingFileStartsEmptyAndSaveCreatesFolderAndFile) {
  // Neither folder exists yet; opening a store on them must still work.
  auto nested = dir / "a" / "b";
  PreferenceStore store(nested.string());
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(store.hasKey("x"));
  EXPECT_EQ(store.getString("x", "fallback"), "fallback");
  EXPECT_EQ(store.getString("x"), "");
  store.setString("x", "1");
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(fs::exists(nested / "prefs.json"));
  // The temporary file is renamed into place, so a finished write leaves none behind.
  EXPECT_FALSE(fs::exists(nested / "prefs.json.tmp"));

  PreferenceStore again(nested.string());
  EXPECT_EQ(again.getString("x"), "1");
}

TEST_F(PreferenceStoreTest, SetHasDeleteAndOverwrite) {
  PreferenceStore store(dir.string());
  store.setString("a", "1");
  store.setString("b", "2");
  store.setString("a", "3");
  store.setString("empty", "");
  EXPECT_EQ(store.getString("a"), "3");
  // A key with empty text is still a key, so the fallback below is not used for it.
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "d"), "");
  store.deleteKey("b");
  // Deleting an unknown key does nothing and raises no error.
  store.deleteKey("never-there");
  EXPECT_FALSE(store.hasKey("b"));
  // Three different keys were set and b was deleted, which leaves a and empty.
  EXPECT_EQ(store.size(), 2u);
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotOnDisk) {
  {
    PreferenceStore store(dir.string());
    store.setString("kept", "yes");
    ASSERT_TRUE(store.flush());
    // Set after the flush and not saved, so closing the store at the end of this block must drop
    // it.
    store.setString("lost", "yes");
  }
  PreferenceStore again(dir.string());
  EXPECT_TRUE(again.hasKey("kept"));
  EXPECT_FALSE(again.hasKey("lost"));
}

TEST_F(PreferenceStoreTest, UnicodeTextsRoundTrip) {
  const std::pair<std::string, std::string> entries[] = {
      {"GameData_关卡12", "{\"名字\":\"玩家一号\",\"score\":100}"},
      {"名字", "跳转QQ失败，请检查是否安装QQ!"},
      {"emoji", "\xF0\x9F\x8E\xAE 游戏"},
      {"quotes", "line1\nline2\t\"quoted\" \\ back"},
      {"", "empty key"},
  };
  {
    PreferenceStore store(dir.string());
    for (auto& [k, v] : entries) store.setString(k, v);
    // save() only marks the entries; the end of this block closes the store and makes sure they
    // are written before the next one reads.
    ASSERT_TRUE(store.save());
  }
  PreferenceStore again(dir.string());
  EXPECT_EQ(again.size(), std::size(entries));
  // The fallback differs from all the values, so a lost key shows up as "missing".
  for (auto& [k, v] : entries) EXPECT_EQ(again.getString(k, "missing"), v) << k;
}

TEST_F(PreferenceStoreTest, RefusesTextThatIsNotUtf8) {
  PreferenceStore store(dir.string());
  const std::string bad[] = {"\xFF", "abc\xC3", "\xED\xA0\x80", "\xC0\xAF"};
  for (auto& b : bad) {
    // Caught by hand because the message is checked too: it must begin with the name of the
    // refusing method. rfind with position 0 tests just the start of the text.
    try {
      store.setString("k", b);
      ADD_FAILURE() << "accepted a bad value";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind("PreferenceStore::setString", 0), 0u);
    }
    // Keys go into the file as well, so they are held to the same rule as values.
    EXPECT_THROW(store.setString(b, "v"), std::invalid_argument);
  }
  // A refused call leaves no trace, and saving still works after it.
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(store.save());
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFileOnSave) {
  {
    PreferenceStore store(dir.string());
    store.setString("a", "1");
    store.setString("b", "2");
    ASSERT_TRUE(store.save());
    store.deleteAll();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.hasKey("a"));
    ASSERT_TRUE(store.save());
  }
  PreferenceStore again(dir.string());
  EXPECT_EQ(again.size(), 0u);
  // The file of an emptied store is valid and must not be mistaken for a damaged one.
  EXPECT_TRUE(corruptCopies().empty());
}

// A crash between writing the temporary file and renaming it leaves the
// temporary beside the last complete file, whole or cut short.
TEST_F(PreferenceStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
  // The first one is complete and could be read, yet it is dropped like the others: only a file
  // that was renamed into place counts.
  const std::string leftovers[] = {"{\"a\":\"new\",\"b\":\"new\"}", "{\"a\":\"ne", ""};
  for (const auto& leftover : leftovers) {
    {
      // The inner block closes this store, so "old" is in the file before the leftover is planted
      // beside it.
      PreferenceStore store(dir.string());
      store.deleteAll();
      store.setString("a", "old");
      ASSERT_TRUE(store.save());
    }
    writeFile(dir / "prefs.json.tmp", leftover);
    // Must start before the store opens, because the warning is logged while opening.
    LogCapture log;
    PreferenceStore store(dir.string());
    EXPECT_EQ(store.getString("a"), "old") << leftover;
    // Key b exists only in the leftovers, so finding it would mean that one was read.
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_TRUE(log.contains("interrupted save", LogLevel::Warning));
    EXPECT_TRUE(corruptCopies().empty());
  }
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFileWithoutCompleteFileStartsEmpty) {
  // Even with no finished file to fall back on, a complete temporary file is not used.
  writeFile(dir / "prefs.json.tmp", "{\"a\":\"1\"}");
  PreferenceStore store(dir.string());
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  store.setString("b", "2");
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(PreferenceStore(dir.string()).getString("b"), "2");
}

TEST_F(PreferenceStoreTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
  struct Case {
    const char* what;
    // A string with its own length, because the binary case starts with a zero byte that would end
    // a C string. Its length of 10 is 3 control bytes plus the 7 letters of "garbage".
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated", "{\"a\":\"1\",\"b\":"},
      {"empty", ""},
      {"not an object", "[\"a\",\"b\"]"},
      {"number value", "{\"a\":\"1\",\"b\":2}"},
      {"nested value", "{\"a\":{\"x\":\"1\"}}"},
      {"bad utf-8", "{\"a\":\"\xFF\xFE\"}"},
      {"binary", std::string("\x00\x01\x02garbage", 10)},
  };
  for (const auto& c : cases) {
    // Clears the copy from the round before, so the count of 1 below belongs to this case.
    for (auto& p : corruptCopies()) fs::remove(p);
    writeFile(file(), c.bytes);
    LogCapture log;
    PreferenceStore store(dir.string());
    EXPECT_EQ(store.size(), 0u) << c.what;
    EXPECT_FALSE(fs::exists(file())) << c.what;
    auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 1u) << c.what;
    // The copy keeps the damaged bytes exactly, so the player's data could still be rescued by
    // hand.
    EXPECT_EQ(readFile(copies[0]), c.bytes) << c.what;
    EXPECT_EQ(copies[0].filename().string().rfind("prefs.json.", 0), 0u);
    EXPECT_TRUE(log.contains("kept as", LogLevel::Error)) << c.what;

    // Saving afterwards writes a fresh file and leaves the damaged one alone.
    store.setString("fresh", "1");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(copies[0]), c.bytes) << c.what;
    EXPECT_EQ(PreferenceStore(dir.string()).getString("fresh"), "1");
  }
}

// A folder or a FIFO where the store file belongs neither aborts nor blocks the
// start: it is set aside like a damaged file and the store starts empty.
TEST_F(PreferenceStoreTest, SomethingNotARegularFileIsKeptAsideWithoutBlocking) {
  const struct {
    const char* what;
    // Returns void because ASSERT_EQ, used by the fifo case, leaves its function with a plain
    // return.
    void (*make)(const std::string&);
  } cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    // The copy may be a folder with something inside, which a plain remove would refuse.
    for (auto& p : corruptCopies()) fs::remove_all(p);
    fs::remove_all(file());
    c.make(file());
    LogCapture log;
    // Nobody opens the fifo for writing, so a plain blocking open for reading would hang the test
    // here.
    PreferenceStore store(dir.string());
    EXPECT_EQ(store.size(), 0u) << c.what;
    EXPECT_TRUE(log.contains("is not a regular file", LogLevel::Error)) << c.what;
    EXPECT_EQ(corruptCopies().size(), 1u) << c.what;
    store.setString("fresh", "1");
    ASSERT_TRUE(store.flush()) << c.what;
    EXPECT_EQ(PreferenceStore(dir.string()).getString("fresh"), "1") << c.what;
  }
}

// When the thing in the store file's place cannot be set aside, saves are refused, never lost silently.
TEST_F(PreferenceStoreTest, AFolderThatCannotBeSetAsideRefusesSaves) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
  fs::create_directories(file());
  // Without write permission the folder can be read, but nothing in it can be renamed or created.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  LogCapture log;
  PreferenceStore store(dir.string());
  store.setString("a", "1");
  EXPECT_FALSE(store.save());
  // Write permission comes back before the test ends, or TearDown could not empty the folder.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_TRUE(log.contains("will not save over it", LogLevel::Error));
  EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PreferenceStoreTest, RepeatedCorruptFilesGetSeparateCopies) {
  for (int i = 0; i < 3; ++i) {
    writeFile(file(), "broken " + std::to_string(i));
    // Opening is enough to move the broken file aside, which frees the name for the next round.
    PreferenceStore store(dir.string());
    EXPECT_EQ(store.size(), 0u);
  }
  auto copies = corruptCopies();
  ASSERT_EQ(copies.size(), 3u);
  std::set<std::string> contents;
  for (auto& p : copies) contents.insert(readFile(p));
  // Compared as a set because folder order is unspecified. Three different texts show that no copy
  // replaced another.
  EXPECT_EQ(contents, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(PreferenceStoreTest, SaveFailureIsReportedAndKeepsEntries) {
  // A plain file in the middle of the path makes creating the folder fail, even for root, whom
  // permissions would not stop.
  auto blocker = dir / "not-a-folder";
  writeFile(blocker, "x");
  PreferenceStore store((blocker / "sub").string());
  store.setString("a", "1");
  LogCapture log;
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(log.contains("PreferenceStore::save", LogLevel::Error));
  // A failed write costs nothing in memory, so the entry can still be read.
  EXPECT_EQ(store.getString("a"), "1");
}

TEST_F(PreferenceStoreTest, SharedStoreUsesTheDataFolder) {
  Paths::setDataDir(dir.string());
  // The shared store takes its folder when it is created, so a new data folder only counts after a
  // reset.
  PreferenceStore::resetShared();
  auto& store = PreferenceStore::shared();
  EXPECT_EQ(&store, &PreferenceStore::shared());
  EXPECT_EQ(store.filePath(), file());
  store.setString("k", "v");
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(fs::exists(file()));

  auto other = dir / "other";
  Paths::setDataDir(other.string());
  // This ends the store behind the reference above, so the lines below ask shared() again.
  PreferenceStore::resetShared();
  EXPECT_FALSE(PreferenceStore::shared().hasKey("k"));
  EXPECT_EQ(PreferenceStore::shared().filePath(), (other / "prefs.json").string());
}

TEST_F(PreferenceStoreTest, RefusesAFileNameWithAFolder) {
  // The name must be a plain file name: a path could leave the store's folder, and an empty name
  // would mean the folder itself.
  EXPECT_THROW(PreferenceStore(dir.string(), "../escape.json"), std::invalid_argument);
  EXPECT_THROW(PreferenceStore(dir.string(), ""), std::invalid_argument);
}

}  // namespace
