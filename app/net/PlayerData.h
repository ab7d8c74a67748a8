#pragma once
// The logged-in player's state as the game server reported it, plus the
// client's own bookkeeping. It is itself the request record of entering the
// game (request body {}), so that reply fills it; later replies change it
// through SyncToMemoryObject::syncToMemory and the merges below.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/net/OrderedMap.h"
#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// Local records of the application (declared with the application's records).
class ConsumeItem;
class SingleRoundData;
class ChallengeRoundRankData;
class SingleRoundRankData;
class ArcadeRankData;

class PlayerData : public NSAsyncNetEntity {
  NS_CLASS(PlayerData, NSAsyncNetEntity)

 public:
  PlayerData();

  // Reply members.
  NS_PLAYER_TOTALS_MEMBERS
  std::vector<std::shared_ptr<RoundData>> advRoundDatas;
  std::vector<std::shared_ptr<Mail>> mails;
  std::vector<std::shared_ptr<Item>> items;
  std::vector<int> roundStarStates;

  // Client-side members (not mapped).
  std::string lastOurTransId;
  // Consumable items by "ItemType_" + item id; only items of class type ItemType.
  std::map<std::string, std::shared_ptr<Item>> serverItems;
  // Walked in the order the rounds were first added (the star board's replay list).
  OrderedMap<int, std::shared_ptr<RoundData>> serverRoundDatas;
  // Pending and local results, walked in the order they were added.
  OrderedMap<int, std::shared_ptr<RoundData>> localRoundDatas;
  std::map<int, std::shared_ptr<AchievementData>> serverAchieveDatas;
  OrderedMap<int, std::shared_ptr<AchievementData>> localAchieveDatas;
  // Star reward states by star reward number (from 1).
  std::map<int, RoundStarState> roundStarDatas;
  // Puzzle stars by puzzle round (from 1).
  OrderedMap<int, std::shared_ptr<RoundData>> puzzleRoundDatas;
  std::shared_ptr<ActivityMemoryRoundData> serverActivityMemoryDatas;
  OrderedMap<int, float> localActivityMemoryRoundDatas;
  std::map<SingleRoundType, std::shared_ptr<SingleRoundData>> singleRoundDatas;
  std::map<SingleRoundType, std::list<std::shared_ptr<ChallengeRoundRankData>>> rankDatas;
  std::map<SingleRoundType, std::list<std::shared_ptr<SingleRoundRankData>>> singleRankDatas;
  std::list<std::shared_ptr<ArcadeRankData>> activityArcadeRankDatas;
  std::list<std::shared_ptr<ConsumeItem>> useItemList;
  std::list<std::shared_ptr<Mail>> mailList;
  std::list<std::shared_ptr<Mail>> mailSendBigList;

  // The key of an item in serverItems: "ItemType_" + id.
  static std::string itemKey(int itemId);
  // How many of an item the player holds by serverItems (0 when none or below 0).
  int ownedCount(int itemId) const;

  // Merges into the application's player record (nothing when there is none).
  void syncItems();
  static void syncItems(const std::vector<std::shared_ptr<Item>>& items);
  static void syncAchievementData(const std::vector<std::shared_ptr<AchievementData>>& achieveDatas);
  void syncAdvRoundData();
  static void syncAdvRoundData(const std::vector<std::shared_ptr<RoundData>>& advRoundDatas);
  static void syncPuzzleRoundDatas(const std::vector<int>& puzzleRoundstars);
  void syncRoundStarDatas();
  static void syncRoundStarDatas(const std::vector<int>& roundStarStates);

  // The same merges into this record.
  void mergeItems(const std::vector<std::shared_ptr<Item>>& items);
  void mergeAchievementData(const std::vector<std::shared_ptr<AchievementData>>& achieveDatas);
  void mergeAdvRoundData(const std::vector<std::shared_ptr<RoundData>>& advRoundDatas);
  void rebuildPuzzleRoundDatas(const std::vector<int>& puzzleRoundstars);
  void mergeRoundStarDatas(const std::vector<int>& roundStarStates);

  // The mailbox in display order: new before read before rewarded, newer (higher id) first.
  std::vector<std::shared_ptr<Mail>> getSortedMails();

  static void describe(NSClassBuilder<PlayerData>& c);
};
