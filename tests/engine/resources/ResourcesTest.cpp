/*
 * Checks how resources are found, cached and released, using small files the tests write
 * themselves. The fixture points Paths at a temporary directory of its own and empties the shared
 * cache before and after each test, so results come from the files just written. Tests tell a
 * cached result from a fresh read by comparing shared pointers or by watching filesRead(). Zip
 * bundles are opened directly by file name, and the template test needs only an Engine and no
 * files.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A 3 x 2 PNG header is all the size reader looks at.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores its sizes with the most significant byte first: 400 becomes 00 00 01 90.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
  // 33 bytes are the 8-byte signature plus a complete IHDR chunk of 4 + 4 + 13 + 4. The fields
  // after the sizes, checksum included, stay zero.
  b.resize(33, 0);
  return b;
}

// Builds a silent mono 16-bit PCM file, with its length given in tenths of a second. wav(8000, 5)
// holds 8000 * 2 * 5 / 10 = 8000 data bytes, which is half a second.
std::vector<uint8_t> wav(int frequency, int seconds10) {
  std::vector<uint8_t> b;
  auto put32 = [&](uint32_t v) {
    // WAV numbers are little-endian, the reverse of the PNG sizes above.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  uint32_t data = uint32_t(frequency * 2 * seconds10 / 10);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8
  // of the data chunk's header, plus the samples.
  put32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(1);
  put32(uint32_t(frequency));
  put32(uint32_t(frequency * 2));
  put16(2);
  put16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(data);
  b.resize(b.size() + data, 0);
  return b;
}

struct ResourcesTest : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("res-test-" + std::to_string(::getpid()));
  void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
    // An ofstream does not create missing directories, so the parent has to exist first.
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
  void write(const std::string& rel, const std::string& text) {
    write(rel, std::vector<uint8_t>(text.begin(), text.end()));
  }
  void SetUp() override {
    fs::remove_all(dir);
    Paths::setResourceDir(dir.string());
    Resources::shared().clear();
  }
  void TearDown() override {
    Resources::shared().clear();
    Paths::reset();
    fs::remove_all(dir);
  }
};
}  // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
  write("Data/Tables/Round.txt", "id\tname\n");
  write("Images/empty64.png", pngHeader(64, 64));
  write("Images/cap.png", pngHeader(3, 2));
  write("Audio/click.wav", wav(8000, 5));
  write("Materials/glow.mat", R"({"color":[1,0.5,0,0.25]})");
  auto& r = Resources::shared();
  EXPECT_EQ(r.loadText("Data/Tables/Round"), "id\tname\n");
  EXPECT_FALSE(r.loadText("Data/Tables/Missing"));
  EXPECT_FALSE(r.loadText("../outside"));
  auto t = r.loadTexture("Images/cap");
  // The picture is deliberately not square, so swapped width and height would be noticed.
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  EXPECT_FALSE(t->fallback);
  auto s = r.loadSprite("Images/cap");
  EXPECT_EQ(s->size(), Vector2(3, 2));
  auto clip = r.loadAudioClip("Audio/click");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length, 0.5f, 1e-4f);
  EXPECT_EQ(clip->frequency, 8000);
  EXPECT_FALSE(r.loadAudioClip("Audio/none"));
  auto m = r.loadMaterial("Materials/glow");
  ASSERT_TRUE(m);
  EXPECT_FLOAT_EQ(m->color.a, 0.25f);
}

TEST_F(ResourcesTest, LoadBytesReadsWholeFilesEmptyOnesIncluded) {
  std::vector<uint8_t> big(300000);
  // i * 7 alone repeats every 256 bytes, so a misplaced block could go unnoticed. The shift adds
  // one more every 2048 bytes, which makes blocks of that size differ throughout the file.
  for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7 + (i >> 11));
  write("Data/big.bytes", big);
  write("Data/empty.bytes", std::vector<uint8_t>{});
  auto& r = Resources::shared();
  EXPECT_EQ(r.loadBytes("Data/big"), big);
  auto empty = r.loadBytes("Data/empty");
  // An empty file is a result with no bytes, distinct from the empty result of a missing file.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // A picture's size comes from its header, whatever follows it.
  auto png = pngHeader(5, 7);
  png.insert(png.end(), big.begin(), big.end());
  write("Images/large.png", png);
  auto t = r.loadTexture("Images/large");
  EXPECT_FALSE(t->fallback);
  EXPECT_EQ(t->width, 5);
  EXPECT_EQ(t->height, 7);
}

TEST_F(ResourcesTest, MissingOrBrokenTexturesFallBack) {
  write("Images/empty64.png", pngHeader(64, 64));
  write("Images/broken.png", "not a png");
  LogCapture log;
  auto& r = Resources::shared();
  for (const char* p : {"Images/none", "Images/broken"}) {
    auto t = r.loadTexture(p);
    EXPECT_TRUE(t->fallback) << p;
    EXPECT_EQ(t->width, 64);
  }
  EXPECT_TRUE(log.contains("Images/broken", LogLevel::Warning));
  // Without even the fallback file the game still gets a texture.
  fs::remove(dir / "Images/empty64.png");
  // Without clearing the cache, textures loaded earlier could hide the fact that the fallback file
  // is gone.
  r.clear();
  EXPECT_EQ(r.loadSprite("Images/none")->texture->width, 64);
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatIsHeld) {
  write("Images/a.png", pngHeader(1, 1));
  write("Images/b.png", pngHeader(2, 2));
  auto& r = Resources::shared();
  auto held = r.loadTexture("Images/a");
  // The returned pointer is dropped at once, so only the cache still holds this texture and
  // unloadUnused() may release it.
  r.loadTexture("Images/b");
  r.unloadUnused();
  EXPECT_EQ(r.cachedCount(), 1u);
  EXPECT_EQ(r.loadTexture("Images/a"), held);
}

TEST_F(ResourcesTest, ASheetIsReadOnceAndSharedByEveryCapOfItsKind) {
  write("Images/empty64.png", pngHeader(64, 64));
  write("Images/CapSheet/Alien.png", pngHeader(400, 100));
  auto& r = Resources::shared();
  // Reads are compared as differences, because the counter may not start at zero.
  const size_t before = r.filesRead();
  // A board's worth of caps of one kind, each taking its frames.
  std::vector<std::vector<std::shared_ptr<Sprite>>> caps;
  for (int i = 0; i < 60; ++i) caps.push_back(r.loadSheet("Images/CapSheet/Alien", 4));
  EXPECT_EQ(r.filesRead() - before, 1u);
  // This compares shared pointers, so it proves that all caps use the same Sprite objects and not
  // just equal ones.
  for (auto& frames : caps) EXPECT_EQ(frames, caps.front());
  ASSERT_EQ(caps.front().size(), 4u);
  struct Frame {
    size_t index;
    const char* name;
    float x;
  };
  for (const Frame& f : {Frame{0, "Alien_0", 0.f}, Frame{3, "Alien_3", 300.f}}) {
    const Sprite& s = *caps.front()[f.index];
    EXPECT_EQ(s.name, f.name);
    // Four frames share a width of 400, so each is 100 wide and frame 3 starts at 3 * 100 = 300.
    EXPECT_EQ(s.rect, Rect(f.x, 0.f, 100.f, 100.f)) << f.name;
  }
  // A missing sheet gives the whole fallback picture as every frame, read once too.
  auto missing = r.loadSheet("Images/CapSheet/None", 3);
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_TRUE(missing[2]->texture->fallback);
  EXPECT_EQ(missing[2]->rect, Rect(0.f, 0.f, 64.f, 64.f));
  const size_t afterMissing = r.filesRead();
  // The failed lookup is cached as well: asking again returns the same frames and reads no file.
  EXPECT_EQ(r.loadSheet("Images/CapSheet/None", 3), missing);
  EXPECT_EQ(r.filesRead(), afterMissing);
  EXPECT_TRUE(r.loadSheet("Images/CapSheet/Alien", 0).empty());
  // Held frames keep their sheet; one nobody holds goes.
  const auto kept = caps.front()[1];
  // After this only kept holds anything from the Alien sheet, and that one frame out of four is
  // enough to preserve it. The missing sheet has no holder left, so it has to be read again below.
  caps.clear();
  missing.clear();
  r.unloadUnused();
  EXPECT_EQ(r.loadSheet("Images/CapSheet/Alien", 4)[1], kept);
  const size_t afterUnload = r.filesRead();
  r.loadSheet("Images/CapSheet/None", 3);
  EXPECT_GT(r.filesRead(), afterUnload);
}

TEST_F(ResourcesTest, BundleReadsByNameAndKeepsLoadedAfterClose) {
  fs::create_directories(dir);
  std::string file = (dir / "tables.bundle").string();
  {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    // libzip does not copy these buffers and reads them only when zip_close() writes the archive,
    // so they must live until then. The size minus one leaves out the terminating zero.
    static const char a[] = "from bundle";
    static const char b[] = "second";
    static const char sig[] = "signature";
    // Added ahead of Round, so that a lookup by prefix would meet the wrong entry first.
    zip_file_add(z, "Data/Tables/Round.sig", zip_source_buffer(z, sig, sizeof(sig) - 1, 0), ZIP_FL_OVERWRITE);
    zip_file_add(z, "Data/Tables/Round", zip_source_buffer(z, a, sizeof(a) - 1, 0), ZIP_FL_OVERWRITE);
    zip_file_add(z, "Data/Tables/Other.txt", zip_source_buffer(z, b, sizeof(b) - 1, 0), ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(z), 0);
  }
  auto bundle = Bundle::open(file);
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->contains("Data/Tables/Round"));
  EXPECT_FALSE(bundle->contains("Data/Tables/Rou"));
  EXPECT_EQ(bundle->loadText("Data/Tables/Round"), "from bundle");  // the exact name, not Round.sig
  EXPECT_EQ(bundle->loadText("Data/Tables/Round.sig"), "signature");
  bundle->close();
  // Round was loaded before the close and is still served, while Other was never asked for and can
  // no longer be read.
  EXPECT_EQ(bundle->loadText("Data/Tables/Round"), "from bundle");
  EXPECT_FALSE(bundle->loadText("Data/Tables/Other"));

  LogCapture log;
  write("junk.bundle", "not a zip at all");
  EXPECT_EQ(Bundle::open((dir / "junk.bundle").string()), nullptr);
  EXPECT_EQ(Bundle::open((dir / "absent.bundle").string()), nullptr);
  EXPECT_TRUE(log.contains("Bundle::open", LogLevel::Error));
}

TEST(Templates, InstantiateUnderParentKeepingLocalPlacement) {
  Engine engine;
  // The builder creates its objects under the parent it is given and returns the root, which
  // instantiate() hands back.
  Templates::shared().add("Prefabs/Test/Panel", [](Transform* parent) {
    auto* root = SceneObject::create("Panel", parent);
    root->transform().setLocalPosition({5, 6, 0});
    SceneObject::create("Title", &root->transform());
    return root;
  });
  auto* holder = SceneObject::create("holder");
  holder->transform().setLocalPosition({100, 0, 0});
  auto* panel = Templates::shared().instantiate("Prefabs/Test/Panel", &holder->transform());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->transform().parent(), &holder->transform());
  EXPECT_EQ(panel->transform().localPosition(), Vector3(5, 6, 0));
  // The local position is kept and the holder's offset comes on top: 100 + 5 = 105.
  EXPECT_EQ(panel->transform().position(), Vector3(105, 6, 0));
  EXPECT_NE(panel->transform().find("Title"), nullptr);

  LogCapture log;
  // An unknown name gives null and an error naming the path, not an exception.
  EXPECT_EQ(Templates::shared().instantiate("Prefabs/Test/Missing"), nullptr);
  EXPECT_TRUE(log.contains("Prefabs/Test/Missing", LogLevel::Error));
}
