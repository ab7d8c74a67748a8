// The base game manager: root object, bundle-first resources, temporary time
// scaling and the board-type stack.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "DataTestSupport.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSGameManager.h"

namespace {

namespace fs = std::filesystem;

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

class GameManagerTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    NSTableReader::setTextLoader(nullptr);  // through NSGameManager::loadAsset
    NSGameManager::resetStatics();
    dir_ = fs::path(::testing::TempDir()) / ("gamemanager_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "res/Data/Tables");
    engine::Paths::setResourceDir((dir_ / "res").string());
    engine::Paths::setDataDir((dir_ / "data").string());
    engine::Device::reset();
    engine::Resources::shared().clear();
    writeFile(dir_ / "res/Data/Tables/ClassicRound.txt", encipher("id\tname\nd\n1\tbuilt-in"));
    writeFile(dir_ / "res/Data/Tables/Other.txt", "built-in other");
  }
  void TearDown() override {
    NSGameManager::resetStatics();
    engine::Paths::reset();
    engine::Device::reset();
    engine::Resources::shared().clear();
    fs::remove_all(dir_);
    DataTest::TearDown();
  }
  static void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  std::string makeBundle(const std::string& name, const std::map<std::string, std::string>& entries) {
    const std::string file = (dir_ / name).string();
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [entry, text] : entries) {
      char* copy = static_cast<char*>(malloc(text.size()));
      memcpy(copy, text.data(), text.size());
      zip_file_add(z, entry.c_str(), zip_source_buffer(z, copy, text.size(), 1), ZIP_FL_OVERWRITE);
    }
    EXPECT_EQ(zip_close(z), 0);
    return file;
  }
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
  NSGameManager::resetStatics();
  EXPECT_EQ(NSGameManager::findRootObject(), root);  // found by name
}

TEST_F(GameManagerTest, BundleFirstThenBuiltIn) {
  const std::string bundle = makeBundle(
      "rounds.bundle", {{"ClassicRound.txt", encipher("id\tname\nd\n1\tfrom bundle")}, {"Other.txt", "bundle other"}});
  NSGameManager::addABList(entry("Data/Tables/ClassicRound", bundle));
  NSGameManager::addABList(entry("Data/Tables/ClassicRound", dir_.string() + "/ignored.bundle"));
  NSGameManager::addABList(entry("Data/Tables/Other", dir_.string() + "/missing.bundle"));
  NSGameManager::addABList(entry("Data/Tables/Lacking", bundle));
  writeFile(dir_ / "res/Data/Tables/Lacking.txt", "built-in lacking");

  engine::LogCapture capture;
  EXPECT_EQ(NSEntityFactory::create<Round>(1, "Data/Tables/ClassicRound")->name, "from bundle");
  EXPECT_TRUE(capture.contains("abName:" + bundle));
  EXPECT_TRUE(capture.contains("abList_：ClassicRound"));
  // A listed bundle that does not open: the built-in resource.
  EXPECT_EQ(NSGameManager::loadAsset<std::string>("Data/Tables/Other"), "built-in other");
  // A bundle that lacks the asset gives nothing; the built-in one is not tried.
  EXPECT_EQ(NSGameManager::loadAsset<std::string>("Data/Tables/Lacking"), std::nullopt);
  // Not listed: built-in.
  EXPECT_EQ(NSGameManager::loadAsset<std::string>("Data/Tables/Other.missing"), std::nullopt);
  NSGameManager::resetStatics();
  NSTableReader::ReleaseAllCache();
  EXPECT_EQ(NSEntityFactory::create<Round>(1, "Data/Tables/ClassicRound")->name, "built-in");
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
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  engine.runFrames(30, 0.02f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

  manager->ScaleTimeTemporarily(0.5f, 10.f);
  manager->StopScaleTime();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(manager->isInvoking(NSGameManager::ResumeScaleTimeMethodName));
}

TEST_F(GameManagerTest, BoardTypeStackAndSceneLevels) {
  engine::Engine engine;
  auto* manager = NSGameManager::findRootObject()->addComponent<TestGameManager>();
  EXPECT_FALSE(manager->needDelayPop());
  EXPECT_EQ(manager->popDelayType(), std::nullopt);
  manager->pushDelayType<Round>();
  manager->pushDelayType<ABLiist>();
  EXPECT_TRUE(manager->needDelayPop());
  EXPECT_EQ(manager->popDelayType(), std::type_index(typeid(ABLiist)));
  manager->clearDelayTypes();
  EXPECT_FALSE(manager->needDelayPop());

  EXPECT_EQ(manager->TargetSceneLevel(), NSSceneType::UpgradeApp);
  manager->setCurrentSceneLevel(NSSceneType::Logon);
  EXPECT_EQ(manager->CurrentSceneLevel(), NSSceneType::Logon);
  EXPECT_EQ(NSEnumParse<NSSceneType>("PuzzleCommunity"), NSSceneType::PuzzleCommunity);
  EXPECT_EQ(NSEnumName(NSSceneType::CoreGame), "CoreGame");
  manager->setTargetFrameRate(30);
  EXPECT_EQ(manager->TargetFrameRate(), 30);
  const std::string id = manager->deviceUniqueIdentifier();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(manager->deviceUniqueIdentifier(), id);
}

}  // namespace
