/*
 * Builds small archives with libzip in a temporary folder of the test's own, hands them to
 * ZipArchive and checks three views of the outcome: the result fields, the callback calls and the
 * files found on disk. An archive travels as a string of bytes, so a test can flip bits, cut it
 * short or rewrite header fields before unpacking it. The plain unpack keeps entries written
 * before a failure, while the staged one must leave the target as it was. Nearly every check of
 * refused or failed input therefore also lists folders, to show that nothing was written elsewhere
 * or left half done.
 */
#include "engine/archive/ZipArchive.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::UnzipResult;
using engine::ZipArchive;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The default of makeZip, so the fixture's zip() encrypts with it whenever a method is given.
constexpr const char* kPassword = "Fixture-pw-9";

// For a Link the content is the path the link points to. Stored keeps the content uncompressed, so
// a test can find its text in the archive bytes and damage it.
enum class Kind { File, Folder, Link, Stored };
struct Entry {
  std::string name;
  std::string content;
  Kind kind = Kind::File;
};

// A missing file reads as an empty string, the same as an empty one, so tests that expect an empty
// file must check separately that it exists.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the missing parent folders and replaces what the file held. The temporary stream closes
// at the end of its statement, so the bytes are on disk before the caller goes on.
void writeFile(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

// Builds an archive with libzip itself; `method` is ZIP_EM_NONE, ZIP_EM_TRAD_PKWARE or ZIP_EM_AES_256.
std::string makeZip(const fs::path& scratch, const std::vector<Entry>& entries, zip_uint16_t method,
                    const char* password = kPassword) {
  // The name is the same for every archive. That works because the file is read back and removed
  // before the function returns.
  fs::path file = scratch / "fixture.zip";
  int code = 0;
  zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) throw std::runtime_error("cannot create the fixture");
  for (const auto& e : entries) {
    zip_int64_t i;
    if (e.kind == Kind::Folder) {
      i = zip_dir_add(za, e.name.c_str(), 0);
    } else {
      // The final 0 leaves the buffer with the caller: libzip keeps the pointer and reads it in
      // zip_close, so the entries must stay alive and unchanged until then.
      zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
      i = zip_file_add(za, e.name.c_str(), src, 0);
      // Zip keeps the Unix mode in the upper 16 bits of the external attributes. The S_IFLNK type
      // there is what makes the entry a link; its data is ordinary content.
      if (i >= 0 && e.kind == Kind::Link)
        zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
      if (i >= 0 && e.kind == Kind::Stored) zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
      // Reached for files and links but not for folders, so a folder entry stays unencrypted even
      // in an encrypted archive.
      if (i >= 0 && method != ZIP_EM_NONE) zip_file_set_encryption(za, static_cast<zip_uint64_t>(i), method, password);
    }
    if (i < 0) throw std::runtime_error(std::string("cannot add ") + e.name + ": " + zip_strerror(za));
  }
  // libzip compresses, encrypts and writes here and not in the add calls, so the file can be read
  // back only after this succeeds.
  if (zip_close(za) != 0) throw std::runtime_error("cannot write the fixture");
  std::string bytes = readFile(file);
  fs::remove(file);
  return bytes;
}

// Records the callback calls as lines.
struct Recorder : engine::UnzipCallback {
  std::vector<std::string> calls;
  std::string refuse;
  // Returning false refuses the entry. With refuse left empty every named entry is accepted.
  bool onPreUnzip(const engine::ZipEntry& e) override {
    calls.push_back("pre " + e.name);
    return e.name != refuse;
  }
  void onPostUnzip(const engine::ZipEntry& e) override {
    // Gives "post readme.txt 13" for a file of 13 bytes and "post bundles/ (folder)" for a folder,
    // whose name keeps its slash.
    calls.push_back("post " + e.name + (e.isDirectory ? " (folder)" : " " + std::to_string(e.size)));
  }
  void onFinished(bool ok) override { calls.push_back(ok ? "finished true" : "finished false"); }
};

// Lists files and folders below the root as relative paths, for example "dot" and then
// "dot/a.txt". The order of directory iteration is unspecified, so the list is sorted to allow
// exact comparison. A missing root gives an empty list.
std::vector<std::string> listTree(const fs::path& root) {
  std::vector<std::string> out;
  if (!fs::exists(root)) return out;
  for (auto& e : fs::recursive_directory_iterator(root)) out.push_back(fs::relative(e.path(), root).string());
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a base folder with two separate parts: scratch for the archives and data/out as
// the target. Because the archives are kept out of data, anything a test finds there beside "out"
// was put there by the unpacking.
class ZipArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // A slash in a test name would turn one folder level into two.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps test processes that run at the same time out of each other's folders.
    base_ = fs::temp_directory_path() / ("archive-tests-" + std::to_string(::getpid())) / name;
    fs::remove_all(base_);
    fs::create_directories(base_ / "scratch");
    // Only the path is set. Neither data nor out exists yet, so a test that needs an existing
    // target creates it first.
    target_ = base_ / "data" / "out";
  }
  // Removes the folder of the whole process, one level above base_. Tests in one process run one
  // after another, so no other test is using it.
  void TearDown() override { fs::remove_all(base_.parent_path()); }

  // Without a method the archive is AES-encrypted, so the caller has to unpack with kPassword or
  // pass ZIP_EM_NONE.
  std::string zip(const std::vector<Entry>& entries, zip_uint16_t method = ZIP_EM_AES_256) {
    return makeZip(base_ / "scratch", entries, method);
  }

  fs::path base_;
  fs::path target_;
};

struct Method {
  const char* name;
  zip_uint16_t method;
};
// The encryptions that tests loop over, with the names shown in a failure trace.
const Method kMethods[] = {{"traditional", ZIP_EM_TRAD_PKWARE}, {"aes256", ZIP_EM_AES_256}};

// The tree covers the awkward shapes: bundles/ui has no entry of its own and must be created for
// its file, atlas.bin is 5003 bytes long, one file is empty and one folder has nothing in it.
// Tests refer to atlas.bin as kTree[2], so the order matters.
const std::vector<Entry> kTree = {
    {"readme.txt", "hello archive"},
    {"bundles/", "", Kind::Folder},
    {"bundles/ui/atlas.bin", std::string(5000, '\x7f') + "end"},
    {"empty.txt", ""},
    {"bundles/lonely/", "", Kind::Folder},
};

}  // namespace

TEST_F(ZipArchiveTest, UnpacksEncryptedArchivesFromMemory) {
  for (const auto& m : kMethods) {
    SCOPED_TRACE(m.name);
    fs::remove_all(target_);
    Recorder rec;
    UnzipResult r = ZipArchive::unpack(zip(kTree, m.method), target_, kPassword, &rec);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.filesWritten, 3);
    // Counts folder entries, bundles/ and bundles/lonely/. The implied folder bundles/ui is
    // created as well but is not counted.
    EXPECT_EQ(r.foldersCreated, 2);
    EXPECT_EQ(readFile(target_ / "readme.txt"), "hello archive");
    EXPECT_EQ(readFile(target_ / "bundles/ui/atlas.bin"), kTree[2].content);
    EXPECT_TRUE(fs::is_regular_file(target_ / "empty.txt"));
    EXPECT_TRUE(fs::is_directory(target_ / "bundles/lonely"));
    // The exact list fixes the order too: entries come in archive order, each with its pre call
    // before its post call, and the finish comes last.
    EXPECT_THAT(rec.calls,
                testing::ElementsAre("pre readme.txt", "post readme.txt 13", "pre bundles/", "post bundles/ (folder)",
                                     "pre bundles/ui/atlas.bin", "post bundles/ui/atlas.bin 5003", "pre empty.txt",
                                     "post empty.txt 0", "pre bundles/lonely/", "post bundles/lonely/ (folder)",
                                     "finished true"));
  }
}

TEST_F(ZipArchiveTest, ReplacesExistingFilesAndKeepsOthers) {
  // The old text is longer than the 13 new bytes, so writing over it without truncating would
  // leave a visible tail.
  writeFile(target_ / "readme.txt", "old text that is longer than the new one");
  writeFile(target_ / "keep.txt", "mine");
  UnzipResult r = ZipArchive::unpack(zip(kTree), target_ / "", kPassword);  // a trailing separator is fine
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readFile(target_ / "readme.txt"), "hello archive");
  EXPECT_EQ(readFile(target_ / "keep.txt"), "mine");
}

TEST_F(ZipArchiveTest, PasswordRules) {
  struct Case {
    const char* name;
    zip_uint16_t method;
    const char* password;
    bool ok;
  };
  // A password that is not needed does no harm: a plain archive unpacks with or without one. An
  // encrypted one fails at its first file, readme.txt.
  const Case cases[] = {
      {"traditional, wrong password", ZIP_EM_TRAD_PKWARE, "wrong-password", false},
      {"aes, wrong password", ZIP_EM_AES_256, "wrong-password", false},
      {"traditional, no password", ZIP_EM_TRAD_PKWARE, "", false},
      {"aes, no password", ZIP_EM_AES_256, "", false},
      {"plain archive, no password", ZIP_EM_NONE, "", true},
      {"plain archive, a password anyway", ZIP_EM_NONE, kPassword, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(target_);
    Recorder rec;
    UnzipResult r = ZipArchive::unpack(zip(kTree, c.method), target_, c.password, &rec);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    // The finish call is made on failure too, so a listener can rely on it to end its work.
    EXPECT_EQ(rec.calls.back(), c.ok ? "finished true" : "finished false");
    if (!c.ok) {
      EXPECT_THAT(r.error, StartsWith("ZipArchive::unpack: cannot read entry \"readme.txt\""));
      // The message must not reveal the password that was tried. Every string contains the empty
      // one, so for an empty password the check looks for a control character instead, which the
      // message does not hold.
      EXPECT_THAT(r.error, testing::Not(HasSubstr(c.password[0] ? c.password : "\x01")));
      EXPECT_FALSE(fs::exists(target_ / "readme.txt"));
    }
  }
}

TEST_F(ZipArchiveTest, ManyWrongTraditionalPasswordsAllFail) {
  // The traditional check byte lets about one wrong password in 256 through zip_fopen; the data read must catch it.
  std::string bytes = zip({{"a.txt", std::string(3000, 'a') + "tail"}}, ZIP_EM_TRAD_PKWARE);
  // At about one pass in 256, 600 guesses give two or three on average, but roughly one run in ten
  // would have none. Going on to at most 6000 makes that practically impossible.
  int passedCheckByte = 0;
  // The archive's encryption header is random, so which guesses pass the check byte differs per run:
  // guess on until one has, so that the read path is always reached.
  for (int i = 0; i < 600 || (passedCheckByte == 0 && i < 6000); ++i) {
    fs::remove_all(target_);
    UnzipResult r = ZipArchive::unpack(bytes, target_, "guess-" + std::to_string(i));
    ASSERT_FALSE(r.ok) << i;
    // This wording belongs to an entry that opened and then failed while its data was read, which
    // tells the two kinds of refusal apart.
    if (r.error.find("wrong password or damaged") != std::string::npos) ++passedCheckByte;
    EXPECT_FALSE(fs::exists(target_ / "a.txt"));
  }
  EXPECT_GT(passedCheckByte, 0);  // the read path was exercised, not only the check byte
}

// Six of the eight entries are left out: three that climb with "..", one of them written with a
// backslash, an absolute path, a drive path and a link. Leaving them out is not a failure, so the
// result is still ok and the other two are written.
TEST_F(ZipArchiveTest, UnsafeEntriesAreLeftOut) {
  fs::create_directories(base_ / "data");
  const std::vector<Entry> entries = {
      {"../x", "escaped"},        {"/abs.txt", "absolute"},
      {"sub/../../y", "escaped"}, {"..\\z", "escaped"},
      {"c:/w", "drive"},          {"link", "/etc", Kind::Link},
      {"ok/inside.txt", "fine"},  {"./dot/./a.txt", "dots are harmless"},
  };
  for (const auto& m : kMethods) {
    SCOPED_TRACE(m.name);
    fs::remove_all(target_);
    engine::LogCapture log;
    Recorder rec;
    UnzipResult r = ZipArchive::unpack(zip(entries, m.method), target_, kPassword, &rec);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.skipped, 6);
    EXPECT_EQ(r.filesWritten, 2);
    // The "." parts are dropped, so "./dot/./a.txt" arrives as dot/a.txt.
    EXPECT_THAT(listTree(target_), testing::ElementsAre("dot", "dot/a.txt", "ok", "ok/inside.txt"));
    // From data/out the entry "../x" would land in data/x, which is why the parent folder is
    // listed as well.
    EXPECT_THAT(listTree(base_ / "data"), testing::Not(testing::Contains("x")));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_TRUE(log.contains("\"../x\" left out: has a \"..\" part", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("\"/abs.txt\" left out: is an absolute path", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("\"link\" left out: is a link", engine::LogLevel::Warning));
    // The callback is not asked about an entry that is left out by its name.
    EXPECT_THAT(rec.calls, testing::Not(testing::Contains("pre ../x")));
  }
}

// What counts is where a link in the target leads, not that it is a link. The alias stays inside,
// so good.txt is written through it into real. The folder link and the file link that lead outside
// are both skipped.
TEST_F(ZipArchiveTest, LinksInTheTargetMayNotLeadOut) {
  fs::path outside = base_ / "outside";
  fs::create_directories(outside);
  fs::create_directories(target_ / "real");
  fs::create_symlink(outside, target_ / "escape");
  fs::create_symlink(target_ / "real", target_ / "alias");
  writeFile(outside / "victim.txt", "precious");
  fs::create_symlink(outside / "victim.txt", target_ / "victim.txt");
  std::string bytes = zip({{"escape/evil.txt", "x"}, {"alias/good.txt", "y"}, {"victim.txt", "overwrite"}});
  UnzipResult r = ZipArchive::unpack(bytes, target_, kPassword);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.skipped, 2);
  EXPECT_THAT(listTree(outside), testing::ElementsAre("victim.txt"));
  EXPECT_EQ(readFile(outside / "victim.txt"), "precious");
  EXPECT_EQ(readFile(target_ / "real/good.txt"), "y");
}

TEST_F(ZipArchiveTest, DamagedArchivesFail) {
  // The second entry is stored, so its text stands unchanged in the archive bytes and can be found
  // below.
  std::string good = zip({{"a.txt", "first"}, {"b.bin", "MARKER-0123456789-payload", Kind::Stored}}, ZIP_EM_NONE);
  // The directory of a zip sits at its end, so the first half alone cannot be opened.
  std::string truncated = good.substr(0, good.size() / 2);
  std::string flipped = good;
  // Turns the "3" of the payload (0x33) into 0x13. The length stays the same, so the checksum is
  // what reveals the change.
  flipped[flipped.find("MARKER") + 10] ^= 0x20;
  // The central directory marks the first entry as strongly encrypted, a method nothing here reads.
  std::string strong = good;
  // The flags of a central directory header start 8 bytes after its signature. 0x41 sets bit 0,
  // encrypted, and bit 6, strong encryption.
  strong[strong.find("PK\x01\x02") + 8] = 0x41;
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"truncated", truncated, "ZipArchive::unpack: cannot open the archive"},
      {"not an archive", "just some text, not a zip", "ZipArchive::unpack: cannot open the archive"},
      {"damaged entry", flipped,
       "ZipArchive::unpack: cannot read entry \"b.bin\" (wrong password or damaged archive): CRC error"},
      {"no bytes", "", "ZipArchive::unpack: no archive"},
      {"unreadable encryption", strong,
       "ZipArchive::unpack: entry \"a.txt\" is encrypted with a method that cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder rec;
    UnzipResult r = ZipArchive::unpack(c.bytes, target_, "", &rec);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, StartsWith(c.error));
    EXPECT_EQ(rec.calls.back(), "finished false");
  }
  Recorder rec;
  // A missing target is refused before any entry is looked at, and the finish call is still the
  // one thing the callback hears.
  EXPECT_THAT(ZipArchive::unpack(good, "", "", &rec).error, "ZipArchive::unpack: no target folder");
  EXPECT_THAT(rec.calls, testing::ElementsAre("finished false"));
}

// A plain unpack is not undone as a whole, but each file is all or nothing: a.txt stays, and the
// old b.bin survives its failed replacement. The exact listing also shows that no temporary file
// remains.
TEST_F(ZipArchiveTest, AFailedEntryNeverLeavesAHalfWrittenFile) {
  writeFile(target_ / "b.bin", "previous version");
  std::string bytes = zip({{"a.txt", "first"}, {"b.bin", "MARKER-0123456789-payload", Kind::Stored}}, ZIP_EM_NONE);
  bytes[bytes.find("MARKER") + 10] ^= 0x20;
  UnzipResult r = ZipArchive::unpack(bytes, target_, "");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(readFile(target_ / "a.txt"), "first");  // written before the failure, and whole
  EXPECT_EQ(readFile(target_ / "b.bin"), "previous version");
  EXPECT_THAT(listTree(target_), testing::ElementsAre("a.txt", "b.bin"));
}

// File systems commonly limit one name to 255 bytes. A temporary name made from the entry's name
// plus ".part" would need 260 for the longest case, so temporary names must not grow with the
// entry's name.
TEST_F(ZipArchiveTest, EntryNamesUpToTheFileSystemLimitUnpack) {
  for (std::size_t length : {244u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    UnzipResult r = ZipArchive::unpack(zip({{"dir/" + name, "long"}}, ZIP_EM_NONE), target_, "");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readFile(target_ / "dir" / name), "long");
  }
}

// The sizes in both headers say 1 KiB; the deflated stream holds 8 MiB.
TEST_F(ZipArchiveTest, AnEntryLyingAboutItsSizeStopsAtTheDeclaredSize) {
  std::string bytes = zip({{"big.bin", std::string(8u << 20, '\0')}}, ZIP_EM_NONE);
  // Writes 1024 as four bytes, lowest first, as zip headers store numbers: 00 04 00 00.
  auto putSize = [&bytes](std::size_t at) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((1024u >> (8 * i)) & 0xFF);
  };
  const std::size_t local = bytes.find("PK\x03\x04"), central = bytes.find("PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  // The uncompressed size is 22 bytes into the local header and 24 into the central one. Both are
  // changed so that the headers agree with each other and just the data contradicts them.
  putSize(local + 22);
  putSize(central + 24);
  UnzipResult r = ZipArchive::unpack(bytes, target_, "");
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.error, testing::HasSubstr("holds more than its declared 1024 bytes"));
  // Even the first 1024 bytes, which were within the declared size, must not stay behind.
  EXPECT_TRUE(listTree(target_).empty());
}

// The limit applies to the running total and not to single files: a.txt brings it to 60 of 100,
// and b.txt would make it 120. The failure comes at b.txt, and a.txt stays as in other plain
// unpacks.
TEST_F(ZipArchiveTest, ASettingBoundsWhatOneUnpackWrites) {
  engine::Settings::shared().set("archiveMaxUnpackedBytes", "100");
  UnzipResult r = ZipArchive::unpack(
      zip({{"a.txt", std::string(60, 'a')}, {"b.txt", std::string(60, 'b')}}, ZIP_EM_NONE), target_, "");
  // The settings object is shared by the whole process, so the limit is reset before the first
  // check.
  engine::Settings::shared().set("archiveMaxUnpackedBytes", "");
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.error, testing::HasSubstr("\"b.txt\" passes the limit"));
  EXPECT_THAT(listTree(target_), testing::ElementsAre("a.txt"));
}

// A refusal counts as skipped and not as an error: the other entries are still unpacked, and the
// refused one gets no post call.
TEST_F(ZipArchiveTest, CallbackMayRefuseAnEntry) {
  Recorder rec;
  rec.refuse = "readme.txt";
  UnzipResult r = ZipArchive::unpack(zip(kTree), target_, kPassword, &rec);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(fs::exists(target_ / "readme.txt"));
  EXPECT_TRUE(fs::exists(target_ / "empty.txt"));
  EXPECT_EQ(r.skipped, 1);
  EXPECT_THAT(rec.calls, testing::Not(testing::Contains("post readme.txt 13")));
}

// An archive that writes no file at all still counts as a success.
TEST_F(ZipArchiveTest, OnlyFoldersSucceeds) {
  UnzipResult r = ZipArchive::unpack(zip({{"a/", "", Kind::Folder}, {"a/b/", "", Kind::Folder}}), target_, kPassword);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_THAT(listTree(target_), testing::ElementsAre("a", "a/b"));
}

TEST_F(ZipArchiveTest, FromAFile) {
  fs::path file = base_ / "scratch" / "update.zip";
  writeFile(file, zip(kTree, ZIP_EM_TRAD_PKWARE));
  UnzipResult r = ZipArchive::unpackFile(file, target_, kPassword);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readFile(target_ / "readme.txt"), "hello archive");
  // The error starts with the name of the function that was called, so a file that cannot be
  // opened is told apart from bad bytes given to unpack.
  r = ZipArchive::unpackFile(base_ / "scratch" / "missing.zip", target_, kPassword);
  EXPECT_THAT(r.error, StartsWith("ZipArchive::unpackFile: cannot open the archive: \""));
}

TEST_F(ZipArchiveTest, StagedUnpackMovesIntoPlaceOnlyOnSuccess) {
  writeFile(target_ / "keep.txt", "mine");
  writeFile(target_ / "readme.txt", "old");
  auto before = listTree(target_);

  // new.txt comes first and is intact, so it has been unpacked by the time the second entry fails.
  // It must still not appear in the target.
  std::string damaged = zip({{"new.txt", "n"}, {"readme.txt", "MARKER-0123456789-payload", Kind::Stored}}, ZIP_EM_NONE);
  damaged[damaged.find("MARKER") + 10] ^= 0x20;
  struct Failure {
    const char* name;
    std::string bytes;
    std::string password;
  };
  const Failure failures[] = {
      {"wrong password", zip(kTree, ZIP_EM_AES_256), "nope"},
      {"damaged second entry", damaged, ""},
      {"truncated", zip(kTree).substr(0, 100), kPassword},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    Recorder rec;
    UnzipResult r = ZipArchive::unpackStaged(f.bytes, target_, f.password, &rec);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, StartsWith("ZipArchive::unpackStaged: "));
    EXPECT_EQ(rec.calls.back(), "finished false");
    EXPECT_EQ(listTree(target_), before);
    EXPECT_EQ(readFile(target_ / "readme.txt"), "old");
    // Listing the parent shows that no staging folder is left beside the target either.
    EXPECT_THAT(listTree(target_.parent_path()), testing::ElementsAre("out", "out/keep.txt", "out/readme.txt"));
  }

  Recorder rec;
  UnzipResult r = ZipArchive::unpackStaged(zip(kTree), target_, kPassword, &rec);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(rec.calls.back(), "finished true");
  EXPECT_EQ(readFile(target_ / "readme.txt"), "hello archive");
  // The staged tree is merged into the target and does not replace it, so files the archive does
  // not name are kept.
  EXPECT_EQ(readFile(target_ / "keep.txt"), "mine");
  EXPECT_EQ(readFile(target_ / "bundles/ui/atlas.bin"), kTree[2].content);
  EXPECT_TRUE(fs::is_directory(target_ / "bundles/lonely"));
  EXPECT_THAT(listTree(target_.parent_path()), testing::Contains("out"));
  // The parent's listing holds everything in the target plus the entry "out" itself: 7 paths
  // inside give 8.
  EXPECT_EQ(listTree(target_.parent_path()).size(), listTree(target_).size() + 1);  // no staging folder left
}

// A staged unpack into an existing folder writes only inside it, so an unpack cut
// short leaves nothing beside it, and what it left is removed the next time.
TEST_F(ZipArchiveTest, StagedUnpackWritesOnlyInsideAnExistingFolderAndLeftoversAreRemoved) {
  writeFile(target_ / "keep.txt", "mine");
  // Looks at the disk from inside the callback, the moment at which the staging folder exists.
  struct Watcher : engine::UnzipCallback {
    fs::path folder;
    std::vector<std::string> besideSeen;
    std::vector<std::string> insideSeen;
    bool onPreUnzip(const engine::ZipEntry&) override {
      for (const auto& e : fs::directory_iterator(folder.parent_path()))
        if (e.path() != folder) besideSeen.push_back(e.path().filename().string());
      for (const auto& e : fs::directory_iterator(folder)) insideSeen.push_back(e.path().filename().string());
      return true;
    }
  } watcher;
  watcher.folder = target_;
  UnzipResult r = ZipArchive::unpackStaged(zip(kTree), target_, kPassword, &watcher);
  ASSERT_TRUE(r.ok) << r.error;
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(watcher.besideSeen.empty()) << watcher.besideSeen.front();
  EXPECT_THAT(watcher.insideSeen, testing::Contains(testing::StartsWith(ZipArchive::kLeftoverPrefix)));
  const auto installed = listTree(target_);

  // What a kill in the middle leaves: a staging folder and a partly written file deeper down.
  writeFile(target_ / ".unzip-staging-77-0" / "bundles" / "big.bin", "half");
  writeFile(target_ / "bundles" / ".unzip-77-3.part", "half");
  // The staging folder counts as one leftover however much it holds, and the .part file deeper
  // down is the second. Installed files are untouched.
  EXPECT_EQ(ZipArchive::removeLeftovers(target_), 2u);
  EXPECT_EQ(listTree(target_), installed);
  EXPECT_EQ(readFile(target_ / "keep.txt"), "mine");
  EXPECT_EQ(ZipArchive::removeLeftovers(base_ / "missing"), 0u);
}

// Neither the target nor its parent exists here, so both have to be created.
TEST_F(ZipArchiveTest, StagedUnpackIntoAMissingFolder) {
  UnzipResult r = ZipArchive::unpackStaged(zip(kTree, ZIP_EM_TRAD_PKWARE), target_, kPassword);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readFile(target_ / "readme.txt"), "hello archive");
  // A dot sorts before letters, so a leftover such as ".unzip-staging-77-0" would be at the front
  // instead of "out".
  EXPECT_THAT(listTree(target_.parent_path()).front(), "out");
}

// readme.txt comes before the clashing folder in the archive, yet it must not reach the target.
// Clashes therefore have to be found before the first move.
TEST_F(ZipArchiveTest, StagedUnpackRefusesAClashWithoutMovingAnything) {
  writeFile(target_ / "bundles", "a file where the archive has a folder");
  UnzipResult r = ZipArchive::unpackStaged(zip(kTree), target_, kPassword);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.error, HasSubstr("is a file, the archive has a folder there"));
  EXPECT_THAT(listTree(target_), testing::ElementsAre("bundles"));
  EXPECT_THAT(listTree(target_.parent_path()), testing::ElementsAre("out", "out/bundles"));
}

// A new staging folder has no link called escape, so checking entries against it alone would let
// evil.txt pass and the later move would follow the link. The links of the real target have to be
// taken into account.
TEST_F(ZipArchiveTest, StagedUnpackKeepsLinksInTheTargetConfined) {
  fs::path outside = base_ / "outside";
  fs::create_directories(outside);
  fs::create_directories(target_);
  fs::create_symlink(outside, target_ / "escape");
  UnzipResult r = ZipArchive::unpackStaged(zip({{"escape/evil.txt", "x"}, {"fine.txt", "y"}}), target_, kPassword);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.skipped, 1);
  EXPECT_TRUE(listTree(outside).empty());
  EXPECT_EQ(readFile(target_ / "fine.txt"), "y");
}

TEST_F(ZipArchiveTest, PackFileRoundTrip) {
  const std::pair<const char*, engine::ZipEncryption> cases[] = {{"none", engine::ZipEncryption::None},
                                                                 {"traditional", engine::ZipEncryption::Traditional},
                                                                 {"aes256", engine::ZipEncryption::Aes256}};
  for (const auto& [name, encryption] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(target_);
    fs::path file = base_ / "scratch" / "packed.zip";
    std::string password = encryption == engine::ZipEncryption::None ? "" : kPassword;
    ZipArchive::packFile(file, {{"dir/", ""}, {"dir/a.txt", "alpha"}, {"b.txt", "beta"}}, password, encryption);
    // The plain archive is left out here because it unpacks with any password, as PasswordRules
    // shows.
    if (encryption != engine::ZipEncryption::None) {
      EXPECT_FALSE(ZipArchive::unpackFile(file, target_, "wrong").ok);
    }
    UnzipResult r = ZipArchive::unpackFile(file, target_, password);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readFile(target_ / "dir/a.txt"), "alpha");
    EXPECT_EQ(readFile(target_ / "b.txt"), "beta");
  }
  // Asking for encryption with an empty password is an error and does not quietly give an
  // unencrypted archive.
  EXPECT_THROW(ZipArchive::packFile(base_ / "scratch" / "x.zip", {{"a", "b"}}, "", engine::ZipEncryption::Aes256),
               std::runtime_error);
}
