// GameManager: the local records of the key/value store, saved boards and chapter lookups.
#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSJsonMapping.h"

namespace {

// The local data object, or a new empty one when nothing usable is stored.
nlohmann::json readLocalObject(const engine::PreferenceStore& store, const std::string& key) {
  // Empty text covers a record that was stored empty and goes back as a new object with no
  // warning. Text that is present but is not an object is logged below.
  const std::string text = store.getString(key);
  if (text.empty()) return nlohmann::json::object();
  nlohmann::json j = engine::parseJsonInput(text).value;
  // Callers index the result by name, and nlohmann's operator[] with a string throws on an array
  // or a number, so nothing but an object may leave here.
  if (!j.is_object()) {
    engine::Log::warning("GameManager: the local data object under {} is not a JSON object; starting a new one", key);
    return nlohmann::json::object();
  }
  return j;
}

// Pairs the write with its save, so callers in this file cannot set a value and forget to save the
// store.
void writeAndSave(engine::PreferenceStore& store, const std::string& key, const std::string& value) {
  store.setString(key, value);
  store.save();
}

}  // namespace

// Rereads the whole object, replaces one member and writes the object back, so the other entries
// survive: {"a":"1"} with key b and value 2 becomes {"a":"1","b":"2"}. If the stored text was
// unusable, this write replaces it with an object holding just the new entry. Key and value must
// be valid UTF-8, because dump() throws otherwise; that happens before the write, so the stored
// record stays as it was.
void GameManager::saveLocalData(const std::string& key, const std::string& value) {
  const std::string storeKey = LocalKeys::localData(getLocalUniqueId());
  nlohmann::json j = readLocalObject(store(), storeKey);
  j[key] = value;
  writeAndSave(store(), storeKey, j.dump());
}

// An absent record, an absent key, a null and a stored empty string give the same empty result, so
// a caller cannot tell them apart.
std::string GameManager::getLocalData(const std::string& key) const {
  const std::string text = store().getString(LocalKeys::localData(getLocalUniqueId()));
  if (text.empty()) return {};
  const nlohmann::json j = engine::parseJsonInput(text).value;
  if (!j.is_object()) return {};
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  // Strings are taken out directly because dump() would return them with their JSON quotes.
  if (it->is_string()) return it->get<std::string>();
  // Numbers and booleans come here, since null and strings were handled above. Objects and arrays
  // fall through and are returned as JSON text.
  if (it->is_primitive()) return NSJsonMapping::scalarText(*it);
  return it->dump();
}

std::string GameManager::getLocalDeviceUniqueIdentifier() const {
  return store().getString(LocalKeys::LocalDeviceUniqueIdentifier);
}

void GameManager::saveLocalDeviceUniqueIdentifier(const std::string& id) {
  writeAndSave(store(), LocalKeys::LocalDeviceUniqueIdentifier, id);
}

// On return localSystemData is set: either read from the store or a default record that has
// already been written back.
void GameManager::loadLocalSystemData() {
  const std::string text = store().getString(LocalKeys::localSystemData(getLocalUniqueId()));
  if (!text.empty()) {
    if (auto d = LocalSystemData::fromStored(text)) {
      localSystemData = std::make_shared<LocalSystemData>(*d);
      return;
    }
    // A record that does not read is replaced, so start-up always goes on.
    engine::Log::warning("LocalSystemData is Error");
  }
  localSystemData = std::make_shared<LocalSystemData>();
  saveLocalSystemData();
}

void GameManager::saveLocalSystemData() {
  // Saving before a load stores a default record instead of dereferencing null. This replaces what
  // was stored under the key.
  if (!localSystemData) localSystemData = std::make_shared<LocalSystemData>();
  writeAndSave(store(), LocalKeys::localSystemData(getLocalUniqueId()), localSystemData->toStored().dump());
}

// Like loadLocalSystemData, but both outcomes go on to refreshLocalSettingData, so the refresh
// runs with a record in place whether it was read or newly made.
void GameManager::loadLocalSettingsData() {
  const std::string text = store().getString(LocalKeys::localSettingsData(getLocalUniqueId()));
  bool usable = false;
  if (!text.empty()) {
    if (auto d = LocalSettingsData::fromStored(text)) {
      localSettingsData = std::make_shared<LocalSettingsData>(*d);
      usable = true;
    } else {
      engine::Log::warning("LocalSettingsData is Error");
    }
  }
  if (!usable) {
    localSettingsData = std::make_shared<LocalSettingsData>();
    saveLocalSettingsData();
  }
  refreshLocalSettingData();
}

void GameManager::saveLocalSettingsData() {
  if (!localSettingsData) localSettingsData = std::make_shared<LocalSettingsData>();
  writeAndSave(store(), LocalKeys::localSettingsData(getLocalUniqueId()), localSettingsData->toStored().dump());
}

void GameManager::saveLocalVersion() {
  // With no current version the stored one is left untouched.
  if (!currentVersion) return;
  nlohmann::json j = {{"majorVer", currentVersion->majorVer},
                      {"minorVer", currentVersion->minorVer},
                      {"codeVer", currentVersion->codeVer},
                      {"resVer", currentVersion->resVer}};
  writeAndSave(store(), LocalKeys::localVersion(getLocalUniqueId()), j.dump());
}

// --- saved boards ---

void GameManager::clearGameData(int round) {
  store().deleteKey(LocalKeys::gameData(round));
  store().save();
}

// Tests for presence alone: the board text is not parsed, so true does not promise that it can be
// read.
bool GameManager::isHasSingleRoundData(SingleRoundType roundType, SingleGameMode gameMode) const {
  return !store().getString(LocalKeys::singleGameData(roundType, gameMode)).empty();
}

void GameManager::clearSingleRoundData(SingleRoundType roundType, SingleGameMode gameMode) {
  store().deleteKey(LocalKeys::singleGameData(roundType, gameMode));
  store().save();
}

// --- chapters ---

// A chapter table that cannot be read holds no round (logged), rather than stopping the caller.
std::shared_ptr<ClassicRoundBig> GameManager::getClassicRoundBigByRound(int round) const {
  // The chapter table is requested on each call and searched in its own order, so the first
  // chapter that holds the round wins. Null means either that no chapter holds it or that reading
  // the table threw.
  try {
    for (auto& chapter : NSEntityFactory::createBySource<ClassicRoundBig>())
      if (chapter->holds(round)) return chapter;
  } catch (const std::exception& e) {
    engine::Log::error("GameManager::getClassicRoundBigByRound: {}", e.what());
  }
  return nullptr;
}

std::shared_ptr<PuzzleRoundBig> GameManager::getPuzzleRoundBigByRound(int round) const {
  try {
    // Same search as for the classic chapters, except that the puzzle table is named explicitly by
    // its source.
    for (auto& chapter : NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source))
      if (chapter->holds(round)) return chapter;
  } catch (const std::exception& e) {
    engine::Log::error("GameManager::getPuzzleRoundBigByRound: {}", e.what());
  }
  return nullptr;
}
