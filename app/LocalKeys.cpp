/*
 * Joins channel, area and account with underscores: "c1", 2, 77 gives "c1_2_77".
 */
#include "app/LocalKeys.h"

std::string LocalKeys::accountSuffix(const std::string& channelId, int areaId, long long accountId) {
  return channelId + "_" + std::to_string(areaId) + "_" + std::to_string(accountId);
}
