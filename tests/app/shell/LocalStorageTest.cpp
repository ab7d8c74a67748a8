// Local storage: the key layout, the local data object, the device
// identifier, and the settings and system records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/LocalKeys.h"
#include "engine/audio/AudioSource.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::ShellTest;

// Checks the text of the storage keys and what the application object reads and writes under them.
// Tests put raw text into the store first, then create or start the manager, which loads a record
// or rebuilds it with defaults, and finally compare memory with what was saved. Device records are
// keyed by a stored device identifier, so tests that prepare a record pin that identifier before
// startup. A damaged record is given up as a whole, and the log tells it apart from one that was
// simply absent.
TEST(LocalKeys, LayoutOfEveryKey) {
  // Account keys end in channel, area and account number, so two accounts on one device keep
  // separate progress.
  const std::string dev = "DEV", acc = LocalKeys::accountSuffix("1001", 3, 42);
  EXPECT_EQ(acc, "1001_3_42");
  // Upper and lower case differ from key to key and have to stay as they are: a changed letter
  // would make existing data unreachable. Round types and modes go into keys by name, so renaming
  // one would have the same effect.
  const std::pair<std::string, std::string> cases[] = {
      {LocalKeys::LocalDeviceUniqueIdentifier, "LocalDeviceUniqueIdentifier"},
      {LocalKeys::localData(dev), "LocalData_DEV"},
      {LocalKeys::localSystemData(dev), "LocalSystemData_DEV"},
      {LocalKeys::localSettingsData(dev), "LocalSettingsData_DEV"},
      {LocalKeys::localVersion(dev), "LocalVersion_DEV"},
      {LocalKeys::localRoundDatas(acc), "localRoundDatas_1001_3_42"},
      {LocalKeys::puzzleRoundDatas(acc), "puzzleRoundDatas_1001_3_42"},
      {LocalKeys::singleRoundDatas(acc), "singleRoundDatas_1001_3_42"},
      {LocalKeys::activityMemoryRoundDatas(acc), "activityMemoryRoundDatas_1001_3_42"},
      {LocalKeys::activityArcadeRankData(acc), "activityArcadeRankData_1001_3_42"},
      {LocalKeys::singleLocalRankData(SingleRoundType::Classic, acc), "SingleLocalRankData_Classic_1001_3_42"},
      {LocalKeys::saveSingleGameLocalRankData(SingleRoundType::Survival, acc),
       "saveSingleGameLocalRankData_Survival_1001_3_42"},
      {LocalKeys::achieveDatas(acc), "achieveDatas_1001_3_42"},
      {LocalKeys::appleTransData(acc), "AppleTransData_1001_3_42"},
      {LocalKeys::lastOurTransIdForAppleTransData(acc), "LastOurTransIdForAppleTransData_1001_3_42"},
      {LocalKeys::gameData(17), "GameData_17"},
      {LocalKeys::singleGameData(SingleRoundType::Arcade, SingleGameMode::Single), "SingleGameData_Arcade_Single"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

class LocalStorageTest : public ShellTest {};

TEST_F(LocalStorageTest, DeviceIdentifierIsKeptOnceStored) {
  // The identifier is stored before the manager exists, because the manager reads it when it is
  // created.
  store().setString("LocalDeviceUniqueIdentifier", "first-device");
  store().save();
  GameManager* gm = GameManager::current();
  EXPECT_EQ(gm->getLocalUniqueId(), "first-device");
  // The stored identifier wins even though the system reports another, so records keyed by the old
  // one can still be found.
  EXPECT_NE(gm->deviceUniqueIdentifier(), "first-device");
}

TEST_F(LocalStorageTest, FreshDeviceStoresTheSystemIdentifier) {
  GameManager* gm = GameManager::current();
  EXPECT_FALSE(gm->getLocalUniqueId().empty());
  EXPECT_EQ(gm->getLocalUniqueId(), gm->deviceUniqueIdentifier());
  // With nothing stored, the system's identifier is adopted and saved right away, so a later
  // change in what the system reports doesn't move the keys.
  EXPECT_EQ(onDisk("LocalDeviceUniqueIdentifier"), gm->getLocalUniqueId());
}

TEST_F(LocalStorageTest, LocalDataObjectFromMissingEmptyOrCorruptText) {
  // An absent key and an empty text are separate cases, hence the optional.
  struct Case {
    const char* name;
    std::optional<std::string> stored;
  };
  // A member nested far too deep is refused as a whole instead of being recursed into.
  const std::string deep = R"({"DefaultCommunity":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  const Case cases[] = {{"missing", std::nullopt}, {"empty", ""},       {"not json", "{oops"}, {"array", "[1,2]"},
                        {"number", "7"},           {"string", "\"x\""}, {"deep", deep}};
  GameManager* gm = GameManager::current();
  const std::string key = "LocalData_" + gm->getLocalUniqueId();
  // Each pass overwrites or deletes the key first, so the member saved in the pass before can't
  // leak in.
  for (const Case& c : cases) {
    if (c.stored)
      store().setString(key, *c.stored);
    else
      store().deleteKey(key);
    EXPECT_EQ(gm->getLocalData("DefaultCommunity"), "") << c.name;
    // Saving over unusable text starts from an empty object, so the record afterwards holds this
    // one member and nothing of the old text.
    gm->saveLocalData("GuestUser", "1");
    EXPECT_EQ(nlohmann::json::parse(onDisk(key)), nlohmann::json({{"GuestUser", "1"}})) << c.name;
    EXPECT_EQ(gm->getLocalData("GuestUser"), "1") << c.name;
    EXPECT_EQ(gm->getLocalData("DefaultCommunity"), "") << c.name;
  }
}

TEST_F(LocalStorageTest, LocalDataKeepsOtherMembers) {
  GameManager* gm = GameManager::current();
  gm->saveLocalData("DefaultCommunity", "6");
  gm->saveLocalData("LocalPlayerName", "小明");
  // Saving a member again replaces its value alone; the player name saved in between stays.
  gm->saveLocalData("DefaultCommunity", "2");
  EXPECT_EQ(gm->getLocalData("DefaultCommunity"), "2");
  EXPECT_EQ(gm->getLocalData("LocalPlayerName"), "小明");
  // A member stored as a number by someone else still reads as text.
  store().setString("LocalData_" + gm->getLocalUniqueId(), R"({"switchCameras":1})");
  EXPECT_EQ(gm->getLocalData("switchCameras"), "1");
}

// One row for the settings record: the stored text, or none, and the two switches expected after
// startup.
struct StoredRecordCase {
  const char* name;
  std::optional<std::string> stored;
  bool error;  // logs the record's error text and is rebuilt
  // The expected values are the stored numbers, where 0 means on and 1 means off.
  int music, effect;
};

void PrintTo(const StoredRecordCase& c, std::ostream* os) { *os << c.name; }

class SettingsRecordTest : public ShellTest, public ::testing::WithParamInterface<StoredRecordCase> {};

TEST_P(SettingsRecordTest, LoadsOrRebuilds) {
  const auto& c = GetParam();
  // With the identifier fixed to D, the record's key is known before the manager starts.
  store().setString("LocalDeviceUniqueIdentifier", "D");
  if (c.stored) store().setString("LocalSettingsData_D", *c.stored);
  GameManager* gm = startedGameManager();
  ASSERT_NE(gm->localSettingsData, nullptr);
  EXPECT_EQ(static_cast<int>(gm->localSettingsData->music), c.music);
  EXPECT_EQ(static_cast<int>(gm->localSettingsData->soundEffect), c.effect);
  // A missing record is normal on a first start and logs no warning; only an unreadable one does.
  EXPECT_EQ(log_.contains("LocalSettingsData is Error", engine::LogLevel::Warning), c.error);
  // In both cases the defaults are written back, so the next start finds a complete record.
  if (!c.stored || c.error) {
    EXPECT_EQ(nlohmann::json::parse(onDisk("LocalSettingsData_D")), nlohmann::json({{"music", 0}, {"soundEffect", 0}}));
  }
  // The switches reach the channels: music first, then the eleven effect channels.
  auto sources = gm->audioSources();
  ASSERT_EQ(sources.size(), 12u);
  // A switch reaches a source as its enabled flag, and the one effect setting covers all the
  // effect channels.
  EXPECT_EQ(sources[0]->enabled(), c.music == 0);
  for (size_t i = 1; i < sources.size(); ++i) EXPECT_EQ(sources[i]->enabled(), c.effect == 0);
}

// Absent members take their defaults, but one bad member discards the whole record: with music set
// to "loud", the valid effect switch 1 is lost and becomes 0. Large numbers have to be refused
// rather than cut down to an int, as 18446744073709551615 would become -1 and 4294967297 would
// become 1, a plausible "off".
INSTANTIATE_TEST_SUITE_P(
    Stored, SettingsRecordTest,
    ::testing::Values(StoredRecordCase{"missing", std::nullopt, false, 0, 0},
                      StoredRecordCase{"musicOff", R"({"music":1,"soundEffect":0})", false, 1, 0},
                      StoredRecordCase{"effectsOff", R"({"music":0,"soundEffect":1})", false, 0, 1},
                      StoredRecordCase{"membersMissing", "{}", false, 0, 0},
                      StoredRecordCase{"notJson", "abc", true, 0, 0}, StoredRecordCase{"array", "[0,1]", true, 0, 0},
                      StoredRecordCase{"wrongType", R"({"music":"loud","soundEffect":1})", true, 0, 0},
                      StoredRecordCase{"fraction", R"({"music":0.5})", true, 0, 0},
                      StoredRecordCase{"wrapsToMinusOne", R"({"music":18446744073709551615})", true, 0, 0},
                      StoredRecordCase{"pastInt", R"({"music":0,"soundEffect":4294967297})", true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One row for the system record. The help ids are a text list with a comma after each number,
// including the last.
struct SystemRecordCase {
  const char* name;
  std::optional<std::string> stored;
  bool error;
  int review, languageId;
  const char* helpIds;
};

// The row's name is what a failing test prints.
void PrintTo(const SystemRecordCase& c, std::ostream* os) { *os << c.name; }

class SystemRecordTest : public ShellTest, public ::testing::WithParamInterface<SystemRecordCase> {};

TEST_P(SystemRecordTest, LoadsOrRebuilds) {
  const auto& c = GetParam();
  store().setString("LocalDeviceUniqueIdentifier", "D");
  // Nothing is written for a missing record, so startup meets an absent key rather than an empty
  // text.
  if (c.stored) store().setString("LocalSystemData_D", *c.stored);
  GameManager* gm = startedGameManager();
  ASSERT_NE(gm->localSystemData, nullptr);
  EXPECT_EQ(gm->localSystemData->requestStoreReview, c.review);
  EXPECT_EQ(gm->localSystemData->languageId, c.languageId);
  EXPECT_EQ(gm->localSystemData->helpIds, c.helpIds);
  EXPECT_EQ(log_.contains("LocalSystemData is Error", engine::LogLevel::Warning), c.error);
  if (!c.stored || c.error) {
    // A rebuilt record stores the language as -99, which means following the device, and not as 0.
    EXPECT_EQ(nlohmann::json::parse(onDisk("LocalSystemData_D")),
              nlohmann::json({{"requestStoreReview", 0}, {"languageId", -99}, {"helpIds", ""}}));
  }
}

// A record without a language keeps its help ids and gets -99. When the help ids are a number, the
// valid language 1 is dropped with them, because no part of a damaged record is kept.
INSTANTIATE_TEST_SUITE_P(
    Stored, SystemRecordTest,
    ::testing::Values(SystemRecordCase{"missing", std::nullopt, false, 0, -99, ""},
                      SystemRecordCase{"full", R"({"requestStoreReview":1,"languageId":2,"helpIds":"3,5,"})", false, 1,
                                       2, "3,5,"},
                      SystemRecordCase{"noLanguage", R"({"helpIds":"7,"})", false, 0, -99, "7,"},
                      SystemRecordCase{"notJson", "{\"languageId\":", true, 0, -99, ""},
                      SystemRecordCase{"wrongHelpIds", R"({"languageId":1,"helpIds":5})", true, 0, -99, ""},
                      SystemRecordCase{"wrongLanguage", R"({"languageId":"en"})", true, 0, -99, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalStorageTest, SavesReachTheDiskAtOnce) {
  GameManager* gm = startedGameManager();
  const std::string dev = gm->getLocalUniqueId();
  // Changing a field alters memory only; the save call after it is what writes the record.
  gm->localSettingsData->music = SoundState::Off;
  gm->saveLocalSettingsData();
  EXPECT_EQ(nlohmann::json::parse(onDisk("LocalSettingsData_" + dev)),
            nlohmann::json({{"music", 1}, {"soundEffect", 0}}));
  // Both fields change before one save, which writes the complete record, including the review
  // value that wasn't touched.
  gm->localSystemData->helpIds = "4,";
  gm->localSystemData->languageId = 2;
  gm->saveLocalSystemData();
  EXPECT_EQ(nlohmann::json::parse(onDisk("LocalSystemData_" + dev)),
            nlohmann::json({{"requestStoreReview", 0}, {"languageId", 2}, {"helpIds", "4,"}}));
  // The version record is created here, and the two parts left unset are written as 0 rather than
  // omitted.
  gm->currentVersion = std::make_shared<NSVersionConfig>();
  gm->currentVersion->majorVer = 1;
  gm->currentVersion->resVer = 7;
  gm->saveLocalVersion();
  EXPECT_EQ(nlohmann::json::parse(onDisk("LocalVersion_" + dev)),
            nlohmann::json({{"majorVer", 1}, {"minorVer", 0}, {"codeVer", 0}, {"resVer", 7}}));
}

}  // namespace
