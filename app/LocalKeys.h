#pragma once
// The keys of the key/value store, in the one layout stored files rely on:
// a record prefix plus the device identifier, the account suffix
// (channel_area_account) or, for the saved online round, the round id.
#include <string>

#include "app/records/RecordEnums.h"

struct LocalKeys {
  static constexpr const char* LocalDeviceUniqueIdentifier = "LocalDeviceUniqueIdentifier";

  // "{channelId}_{areaId}_{accountId}"
  static std::string accountSuffix(const std::string& channelId, int areaId, long long accountId);

  // Device records.
  static std::string localData(const std::string& device) { return "LocalData_" + device; }
  static std::string localSystemData(const std::string& device) { return "LocalSystemData_" + device; }
  static std::string localSettingsData(const std::string& device) { return "LocalSettingsData_" + device; }
  static std::string localVersion(const std::string& device) { return "LocalVersion_" + device; }

  // Account records.
  static std::string localRoundDatas(const std::string& account) { return "localRoundDatas_" + account; }
  static std::string puzzleRoundDatas(const std::string& account) { return "puzzleRoundDatas_" + account; }
  static std::string singleRoundDatas(const std::string& account) { return "singleRoundDatas_" + account; }
  static std::string activityMemoryRoundDatas(const std::string& account) {
    return "activityMemoryRoundDatas_" + account;
  }
  static std::string activityArcadeRankData(const std::string& account) { return "activityArcadeRankData_" + account; }
  static std::string singleLocalRankData(SingleRoundType type, const std::string& account) {
    return "SingleLocalRankData_" + NSEnumName(type) + "_" + account;
  }
  static std::string saveSingleGameLocalRankData(SingleRoundType type, const std::string& account) {
    return "saveSingleGameLocalRankData_" + NSEnumName(type) + "_" + account;
  }
  static std::string achieveDatas(const std::string& account) { return "achieveDatas_" + account; }
  static std::string appleTransData(const std::string& account) { return "AppleTransData_" + account; }
  static std::string lastOurTransIdForAppleTransData(const std::string& account) {
    return "LastOurTransIdForAppleTransData_" + account;
  }

  // Saved boards: no device or account part.
  static std::string gameData(int round) { return "GameData_" + std::to_string(round); }
  static std::string singleGameData(SingleRoundType type, SingleGameMode mode) {
    return "SingleGameData_" + NSEnumName(type) + "_" + NSEnumName(mode);
  }
};
