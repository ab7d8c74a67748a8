// The cipher tool and the reader with the engine's DES: a round trip under a
// test key, and the built-in tables the build made under the deployment key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "framework/data/NSEntityFactory.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as it is, which the byte-for-byte comparison of the round trip needs. A
// file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// Creates the parent folder first. The stream is a temporary, so the file is closed at the end of
// the statement and the tool can read it at once.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class Word : public NSTableEnity {
  NS_CLASS(Word, NSTableEnity)

 public:
  std::string text;
  int count = 0;
  static void describe(NSClassBuilder<Word>& c) {
    c.field("text", &Word::text, NSMark::TableCol).field("count", &Word::count, NSMark::TableCol);
  }
};

class TableCipherToolTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    NSComTools::setCipher(nullptr);  // the engine's DES
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Leftovers under the same name are removed before use.
    dir_ = fs::path(::testing::TempDir()) / ("tablecipher_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    DataTest::TearDown();
  }
  // Only the program path is quoted here; callers quote their own arguments. The result is the raw
  // status of std::system, so it should be compared with 0 and not read as an exit code.
  int runTool(const std::string& args) {
    const std::string cmd = std::string("\"") + TABLECIPHER_EXE + "\" " + args + " 2>/dev/null";
    return std::system(cmd.c_str());
  }
  fs::path dir_;
};

TEST_F(TableCipherToolTest, RoundTripWithATestKey) {
  // The text mixes CR LF, Chinese, an escaped line break and a commented row. Of the three rows
  // after the second line, two become records.
  const std::string plain = "id\ttext\tcount\r\n说明\t文字\t数\r\n1\t你好\\n世界\t3\r\n//2\tno\t0\r\n4\tend\t5\r\n";
  writeFile(dir_ / "Word.txt", plain);
  writeFile(dir_ / "settings.json", R"({"tableDesKey":"T3stK3y!","tableDesIV":"135792468"})");
  // The output folder does not exist yet, so this also needs the tool to create it.
  ASSERT_EQ(runTool("--settings \"" + (dir_ / "settings.json").string() + "\" \"" + (dir_ / "Word.txt").string() +
                    "\" \"" + (dir_ / "out/Word.txt").string() + "\""),
            0);
  const std::string stored = readFile(dir_ / "out/Word.txt");
  EXPECT_EQ(stored.find("你好"), std::string::npos);

  // The reader takes its key from here and not from the settings file, so both must hold the same
  // pair.
  NSComTools::setTableKey("T3stK3y!", "135792468");
  EXPECT_EQ(NSComTools::DecryptDES(stored), plain);
  putResource("Data/Tables/Word", stored);
  auto words = NSEntityFactory::createBySource<Word>();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0]->text, "你好\n世界");
  EXPECT_EQ(words[0]->count, 3);
  EXPECT_EQ(words[1]->id(), 4);
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);

  // Under another key the same text is an error, not a plain table.
  NSTableReader::ReleaseAllCache();
  // Only the key changes, not the second value. The cache had to be dropped first, because a
  // cached parse is returned without deciphering anything.
  NSComTools::setTableKey("0therKey", "135792468");
  EXPECT_THROW(NSEntityFactory::createBySource<Word>(), NSDecipherError);
}

TEST_F(TableCipherToolTest, ToolRefusesBadInput) {
  writeFile(dir_ / "settings.json", R"({"tableDesKey":"T3stK3y!","tableDesIV":"135792468"})");
  // The byte 0xFF cannot occur in UTF-8, so the input is not valid text.
  writeFile(dir_ / "bad.txt", "id\xff\n");
  const std::string settings = "--settings \"" + (dir_ / "settings.json").string() + "\" ";
  EXPECT_NE(runTool(settings + "\"" + (dir_ / "bad.txt").string() + "\" \"" + (dir_ / "o.txt").string() + "\""), 0);
  // A refused input must leave no output file that a build could pick up.
  EXPECT_FALSE(fs::exists(dir_ / "o.txt"));
  EXPECT_NE(runTool(settings + "\"" + (dir_ / "missing.txt").string() + "\" \"" + (dir_ / "o.txt").string() + "\""), 0);
  // Here both the settings and the output path are left out.
  EXPECT_NE(runTool("\"" + (dir_ / "bad.txt").string() + "\""), 0);
}

TEST_F(TableCipherToolTest, BuiltInTablesDecipherWithTheDeploymentKey) {
  // Drops a key set by hand in an earlier test, so that the one from the deployment settings is
  // used.
  NSComTools::resetTableKey();
  engine::Settings::shared().loadFile(std::string(GAME_SOURCE_DIR) + "/assets/Settings/deployment.json");
  // Without a loader of the test's own, the tables come from the resource folder set next, where
  // the build put them.
  NSTableReader::setTextLoader(nullptr);
  engine::Paths::setResourceDir(std::string(GAME_BINARY_DIR) + "/assets");
  auto config = NSEntityFactory::create<NSGameConfig>(0, "Data/Config/NSGameConfig");
  EXPECT_FALSE(config->serverHost.empty());
  auto version = NSEntityFactory::create<NSVersionConfig>(0, "Data/Config/NSVersionConfig");
  EXPECT_GE(version->majorVer, 1);
  chooseEnglish(false);
  // The code is appended to the message in parentheses.
  EXPECT_EQ(NSStatusCode::messageByCode(700), "服务器维护中(700)");
  chooseEnglish(true);
  EXPECT_EQ(NSLocalize::localizeForCode("服务器无法处理此请求\n错误码:{0}"),
            "The server cannot handle this request\nError code:{0}");
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
  // The resource folder is process-wide, so it goes back to its default for the tests that follow.
  engine::Paths::reset();
}

}  // namespace
