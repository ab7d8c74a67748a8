// The base game manager: root object, bundle-first resources, temporary time
// scaling and the board-type stack.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataTestSupport.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontFace.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSGameManager.h"

namespace {

namespace fs = std::filesystem;

// A manager that can be attached to a scene object; its override only stores the level, so the
// tests need no scenes to load.
class TestGameManager : public NSGameManager {
 public:
  void LoadSceneLevel(NSSceneType level) override { CurrentSceneLevel_ = level; }
};

class Round : public NSTableEnity {
  NS_CLASS(Round, NSTableEnity)

 public:
  std::string name;
  static void describe(NSClassBuilder<Round>& c) { c.field("name", &Round::name, NSMark::TableCol); }
};

// Unlike the other data tests, these read real files: built-in resources under dir_/res and zip
// bundles directly in dir_.
class GameManagerTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Must follow DataTest::SetUp, which installs the in-memory loader. With that loader left in
    // place, tables would come from resources_ and never reach the bundles or the files below.
    NSTableReader::setTextLoader(nullptr);  // through NSGameManager::loadAsset
    NSGameManager::resetStatics();
    // The process id keeps test processes that run at the same time out of each other's files;
    // remove_all clears what an earlier process with the same id left.
    dir_ = fs::path(::testing::TempDir()) / ("gamemanager_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "res/Data/Tables");
    engine::Paths::setResourceDir((dir_ / "res").string());
    engine::Paths::setDataDir((dir_ / "data").string());
    engine::Device::reset();
    engine::Resources::shared().clear();
    // This file is read as a table and so is enciphered, while Other is read as a plain string and
    // compared as written.
    writeFile(dir_ / "res/Data/Tables/ClassicRound.txt", encipher("id\tname\nd\n1\tbuilt-in"));
    writeFile(dir_ / "res/Data/Tables/Other.txt", "built-in other");
  }
  // Undoes the local set-up first and calls the base last. The shared resources are cleared
  // because they could still hold assets from the directory that is removed here.
  void TearDown() override {
    NSGameManager::resetStatics();
    engine::Paths::reset();
    engine::Device::reset();
    engine::Resources::shared().clear();
    fs::remove_all(dir_);
    DataTest::TearDown();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next line reads it. Binary mode keeps picture and sound bytes unchanged.
  static void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  // Writes a zip archive with the given entries into dir_ and returns its full path, which is the
  // form that entry() takes as its file.
  std::string makeBundle(const std::string& name, const std::map<std::string, std::string>& entries) {
    const std::string file = (dir_ / name).string();
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [entry, text] : entries) {
      // libzip reads the buffer when zip_close writes the archive. The last argument 1 of
      // zip_source_buffer hands it over to be released with free(), so it must come from malloc
      // and must not be freed here.
      char* copy = static_cast<char*>(malloc(text.size()));
      memcpy(copy, text.data(), text.size());
      zip_file_add(z, entry.c_str(), zip_source_buffer(z, copy, text.size(), 1), ZIP_FL_OVERWRITE);
    }
    // The archive reaches the disk only in this call, so a failure here means there is no bundle
    // to load.
    EXPECT_EQ(zip_close(z), 0);
    return file;
  }
  // Links an asset path without extension to the bundle file that should serve it.
  static ABLiist entry(const std::string& path, const std::string& file) {
    ABLiist e;
    e.abSource = path;
    e.dataPath = file;
    return e;
  }
  fs::path dir_;
};

TEST_F(GameManagerTest, RootObjectIsFoundOrMadeAndSurvivesLoads) {
  engine::Engine engine;
  engine::SceneObject* root = NSGameManager::findRootObject();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "_GameManager");
  EXPECT_TRUE(root->survivesLoad());
  EXPECT_EQ(NSGameManager::findRootObject(), root);
  // Forgets the remembered root while the scene object lives on. Making a second object would show
  // as a different pointer.
  NSGameManager::resetStatics();
  EXPECT_EQ(NSGameManager::findRootObject(), root);  // found by name
}

TEST_F(GameManagerTest, BundleFirstThenBuiltIn) {
  const std::string bundle = makeBundle(
      "rounds.bundle", {{"ClassicRound.txt", encipher("id\tname\nd\n1\tfrom bundle")}, {"Other.txt", "bundle other"}});
  NSGameManager::addABList(entry("Data/Tables/ClassicRound", bundle));
  // The same asset path is listed twice and the first entry must win. If this one replaced it, its
  // file could not be opened and the name read below would be "built-in".
  NSGameManager::addABList(entry("Data/Tables/ClassicRound", dir_.string() + "/ignored.bundle"));
  NSGameManager::addABList(entry("Data/Tables/Other", dir_.string() + "/missing.bundle"));
  NSGameManager::addABList(entry("Data/Tables/Lacking", bundle));
  writeFile(dir_ / "res/Data/Tables/Lacking.txt", "built-in lacking");

  engine::LogCapture capture;
  // The table reader gets its text through loadAsset here, so the bundle list applies to tables as
  // well.
  EXPECT_EQ(NSEntityFactory::create<Round>(1, "Data/Tables/ClassicRound")->name, "from bundle");
  EXPECT_TRUE(capture.contains("abName:" + bundle));
  EXPECT_TRUE(capture.contains("abList_：ClassicRound"));
  // A listed bundle that does not open: the built-in resource.
  EXPECT_EQ(NSGameManager::loadAsset<std::string>("Data/Tables/Other"), "built-in other");
  // A bundle that lacks the asset gives nothing; the built-in one is not tried.
  EXPECT_EQ(NSGameManager::loadAsset<std::string>("Data/Tables/Lacking"), std::nullopt);
  // Not listed: built-in.
  EXPECT_EQ(NSGameManager::loadAsset<std::string>("Data/Tables/Other.missing"), std::nullopt);
  // Both resets are needed: the first drops the bundle list, the second the table already parsed
  // from the bundle. Without the second, the name would still be "from bundle".
  NSGameManager::resetStatics();
  NSTableReader::ReleaseAllCache();
  EXPECT_EQ(NSEntityFactory::create<Round>(1, "Data/Tables/ClassicRound")->name, "built-in");
}

// Returns an empty string when the file cannot be opened, which the ASSERT_FALSE checks in the
// next test rely on.
std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(GameManagerTest, BundleServesPicturesSoundsAndFontsAfterItIsClosed) {
  const std::string png = readFile(std::string(GAME_BINARY_DIR) + "/assets/Images/UI/star.png");
  const std::string wav = readFile(std::string(GAME_BINARY_DIR) + "/assets/Audio/closeBoard.wav");
  const std::string font = readFile(engine::FontFace::kSystemChineseFont);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(wav.empty());
  ASSERT_FALSE(font.empty());
  // Entries carry only the last part of the asset path plus an extension, so Images/star is found
  // as star.png.
  const std::string bundle = makeBundle("art.bundle", {{"star.png", png},
                                                       {"click.wav", wav},
                                                       {"title.ttc", font},
                                                       {"glow.mat", R"({"color":[1,0,0,1]})"},
                                                       {"broken.png", png.substr(0, png.size() / 2)},  // a cut download
                                                       {"hum.wav", "not a sound"}});
  // Audio/lacking is listed although the bundle has no entry for it, which gives the missing-entry
  // case next to the broken ones.
  for (const char* path :
       {"Images/star", "Audio/click", "Fonts/title", "Materials/glow", "Images/broken", "Audio/hum", "Audio/lacking"})
    NSGameManager::addABList(entry(path, bundle));
  fs::create_directories(dir_ / "res/Images");
  fs::create_directories(dir_ / "res/Audio");
  // Only the three failing paths get a built-in file. The other four can come from nowhere but the
  // bundle.
  writeFile(dir_ / "res/Images/broken.png", png);
  writeFile(dir_ / "res/Audio/hum.wav", wav);
  writeFile(dir_ / "res/Audio/lacking.wav", wav);

  engine::LogCapture log;
  auto star = NSGameManager::loadAsset<engine::Texture>("Images/star");
  auto click = NSGameManager::loadAsset<engine::AudioClip>("Audio/click");
  auto title = NSGameManager::loadAsset<engine::Font>("Fonts/title");
  auto glow = NSGameManager::loadAsset<engine::Material>("Materials/glow");
  auto broken = NSGameManager::loadAsset<engine::Texture>("Images/broken");
  auto hum = NSGameManager::loadAsset<engine::AudioClip>("Audio/hum");
  auto lacking = NSGameManager::loadAsset<engine::AudioClip>("Audio/lacking");
  // Must come after all the loads and before the checks, so that opening the font below proves its
  // bytes are held in memory.
  fs::remove(bundle);  // what was loaded no longer needs the bundle

  ASSERT_NE(star, nullptr);
  int w = 0, h = 0;
  // The expected size is read from the source picture, so the test holds if the artwork changes.
  ASSERT_TRUE(engine::readPngSize(std::vector<uint8_t>(png.begin(), png.end()), w, h));
  EXPECT_EQ(star->width, w);
  EXPECT_EQ(star->height, h);
  // A picture from a bundle has no file path and keeps its PNG bytes in encoded; one from the
  // built-in resources names its file, as broken does below.
  EXPECT_TRUE(star->file.empty());
  ASSERT_NE(star->encoded, nullptr);
  EXPECT_EQ(star->encoded->size(), png.size());
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->length, 0.f);
  ASSERT_NE(click->encoded, nullptr);
  ASSERT_NE(title, nullptr);
  auto face = engine::FontFace::open(*title);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->hasGlyph(U'金'));
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->color.g, 0.f);

  // A broken or missing entry: the built-in resource, with a warning.
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->fallback);
  EXPECT_EQ(broken->file, (dir_ / "res/Images/broken.png").string());
  EXPECT_TRUE(log.contains("broken in " + bundle + " is not a PNG image", engine::LogLevel::Warning));
  // Two warnings are expected for one bad entry: the first tells what is wrong with it, this one
  // that the bundle's asset was passed over.
  EXPECT_TRUE(log.contains("Images/broken from " + bundle + " could not be used", engine::LogLevel::Warning));
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(hum->file, (dir_ / "res/Audio/hum.wav").string());
  EXPECT_TRUE(log.contains("hum in " + bundle + " is not a sound", engine::LogLevel::Warning));
  // A missing sound falls back to the built-in file, whereas the string asset Lacking in the test
  // above gives nothing.
  ASSERT_NE(lacking, nullptr);
  EXPECT_EQ(lacking->file, (dir_ / "res/Audio/lacking.wav").string());
  EXPECT_TRUE(log.contains(bundle + " has no lacking", engine::LogLevel::Warning));
}

TEST_F(GameManagerTest, TwoTemporaryScalingsRestoreTheScaleBeforeTheFirst) {
  engine::Engine engine;
  auto* manager = NSGameManager::findRootObject()->addComponent<TestGameManager>();
  engine.step(0.02f);
  manager->ScaleTimeTemporarily();
  engine.runFrames(50, 0.02f);  // one real second
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  manager->ScaleTimeTemporarily();
  engine.runFrames(75, 0.02f);  // one and a half seconds after the second call
  // By now 2.5 real seconds have passed since the first call and 1.5 since the second. The scale
  // is still 0.1, so the second call has restarted the wait.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  engine.runFrames(30, 0.02f);
  // At 2.1 seconds after the second call the scale is back at 1, the value before the first call,
  // and not at the 0.1 that the second call found.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

  manager->ScaleTimeTemporarily(0.5f, 10.f);
  // Restores the scale at once instead of after the ten seconds asked for above.
  manager->StopScaleTime();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  // The pending resume must be cancelled too, or it would still fire later and set the scale
  // again.
  EXPECT_FALSE(manager->isInvoking(NSGameManager::ResumeScaleTimeMethodName));
}

TEST_F(GameManagerTest, BoardTypeStackAndSceneLevels) {
  engine::Engine engine;
  auto* manager = NSGameManager::findRootObject()->addComponent<TestGameManager>();
  EXPECT_FALSE(manager->needDelayPop());
  // Popping an empty stack is allowed and gives nullopt.
  EXPECT_EQ(manager->popDelayType(), std::nullopt);
  manager->pushDelayType<Round>();
  manager->pushDelayType<ABLiist>();
  EXPECT_TRUE(manager->needDelayPop());
  // The type pushed last comes off first, which leaves Round for clearDelayTypes to remove.
  EXPECT_EQ(manager->popDelayType(), std::type_index(typeid(ABLiist)));
  manager->clearDelayTypes();
  EXPECT_FALSE(manager->needDelayPop());

  // Nothing has set a target yet, so this is the value a new manager starts with.
  EXPECT_EQ(manager->TargetSceneLevel(), NSSceneType::UpgradeApp);
  manager->setCurrentSceneLevel(NSSceneType::Logon);
  EXPECT_EQ(manager->CurrentSceneLevel(), NSSceneType::Logon);
  EXPECT_EQ(NSEnumParse<NSSceneType>("PuzzleCommunity"), NSSceneType::PuzzleCommunity);
  EXPECT_EQ(NSEnumName(NSSceneType::CoreGame), "CoreGame");
  manager->setTargetFrameRate(30);
  EXPECT_EQ(manager->TargetFrameRate(), 30);
  const std::string id = manager->deviceUniqueIdentifier();
  EXPECT_FALSE(id.empty());
  // Asked twice because the identifier must stay the same between calls, not merely be non-empty.
  EXPECT_EQ(manager->deviceUniqueIdentifier(), id);
}

}  // namespace
