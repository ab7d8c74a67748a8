// The data folder's own files: reads that never block, writes that reach the
// disk whole with the user's mode, the lock that keeps one game per folder,
// and the device identifier kept in them.
#include "engine/core/LocalFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Device.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("capsgame-localfile-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    Device::reset();
    Paths::reset();
    fs::remove_all(dir);
  }
  static unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  fs::path dir;
};

TEST_F(LocalFileTest, ReadsOnlyRegularFilesAndNeverBlocks) {
  using S = LocalFileRead::Status;
  std::ofstream(dir / "file") << "text";
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::ofstream(dir / "big") << std::string(100, 'x');
  const struct {
    const char* name;
    S status;
  } cases[] = {
      {"file", S::Read},       {"missing", S::Missing}, {"folder", S::NotRegular},
      {"fifo", S::NotRegular}, {"big", S::TooLarge},
  };
  for (const auto& c : cases) {
    const LocalFileRead r = readLocalFile((dir / c.name).string(), 64);
    EXPECT_EQ(r.status, c.status) << c.name;
    if (c.status == S::Read) {
      EXPECT_EQ(r.text, "text");
    }
  }
}

TEST_F(LocalFileTest, WritesWithTheGivenModeOrFailsLeavingTheOldFile) {
  std::string why;
  const std::string file = (dir / "record").string();
  ASSERT_TRUE(writeLocalFile(file, "one", 0600, why)) << why;
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(readLocalFile(file, 64).text, "one");
  // A folder in the temporary file's place: nothing can be written, the record stays.
  fs::create_directories(file + ".tmp/inside");
  EXPECT_FALSE(writeLocalFile(file, "two", 0600, why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(readLocalFile(file, 64).text, "one");
  fs::remove_all(file + ".tmp");
  ASSERT_TRUE(writeLocalFile(file, "three", 0600, why)) << why;
  EXPECT_EQ(readLocalFile(file, 64).text, "three");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(LocalFileTest, OneHolderOfADataFolderAtATime) {
  auto first = std::make_unique<DataFolderLock>(dir.string());
  ASSERT_TRUE(first->held()) << first->why();
  DataFolderLock second(dir.string());
  EXPECT_FALSE(second.held());
  EXPECT_NE(second.why().find("in use"), std::string::npos) << second.why();
  first.reset();
  EXPECT_TRUE(DataFolderLock(dir.string()).held());
}

TEST_F(LocalFileTest, TheDeviceIdentifierIsTheUsersAloneAndHoldsForTheSessionWhenItCannotBeWritten) {
  Paths::setDataDir(dir.string());
  const std::string id = Device::uniqueIdentifier();
  EXPECT_EQ(modeOf(dir / "device-id"), 0600u);
  Device::reset();
  EXPECT_EQ(Device::uniqueIdentifier(), id);

  // A data folder that cannot be made (a file stands where it belongs) holds nothing.
  std::ofstream(dir / "blocker") << "x";
  Paths::setDataDir((dir / "blocker" / "data").string());
  Device::reset();
  const std::string session = Device::uniqueIdentifier();
  EXPECT_EQ(session.size(), 32u);
  EXPECT_NE(session, id);
  EXPECT_EQ(Device::uniqueIdentifier(), session);
}

}  // namespace
}  // namespace engine
