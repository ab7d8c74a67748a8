#pragma once
// A request record whose replies carry the player totals. syncToMemory()
// copies every total that the reply carried (and that is not the absent value
// -99 or the default time) into the application's player record; subclasses
// merge their own reply data after it.
#include <string>
#include <string_view>
#include <vector>

#include "app/net/NSAsyncNetEntity.h"
#include "app/net/ReplyRecords.h"

class PlayerData;

namespace nsdetail {
// The player totals shared by SyncToMemoryObject and PlayerData, described alike.
template <class C>
void describePlayerTotals(NSClassBuilder<C>& c) {
  constexpr uint32_t res = NSAsyncResponseAttribute;
  c.field("name", &C::name, res)
      .field("round", &C::round, res)
      .field("money", &C::money, res)
      .field("diamond", &C::diamond, res)
      .field("stars", &C::stars, res)
      .field("energy", &C::energy, res)
      .field("score", &C::score, res)
      .field("borderId", &C::borderId, res)
      .field("badgeId", &C::badgeId, res)
      .field("puzzleRound", &C::puzzleRound, res)
      .field("puzzleStars", &C::puzzleStars, res)
      .field("totalMatches", &C::totalMatches, res)
      .field("totalPlayingDuration", &C::totalPlayingDuration, res)
      .field("singleScore", &C::singleScore, res)
      .field("energyTime", &C::energyTime, res)
      .field("isNewPlayer", &C::isNewPlayer, res)
      .field("enterGameTime", &C::enterGameTime, res)
      .field("activityMemoryBuyTimes", &C::activityMemoryBuyTimes, res)
      .field("activityMemoryTimes", &C::activityMemoryTimes, res)
      .field("activityArcadeBuyTimes", &C::activityArcadeBuyTimes, res)
      .field("activityArcadeTimes", &C::activityArcadeTimes, res)
      .field("activityChallengeRoundBuyTimes", &C::activityChallengeRoundBuyTimes, res)
      .field("activityChallengeRoundTimes", &C::activityChallengeRoundTimes, res)
      .field("energyAdTimes", &C::energyAdTimes, res)
      .field("diamondAdTimes", &C::diamondAdTimes, res);
}
}  // namespace nsdetail

// The totals members, in the order the records declare them.
#define NS_PLAYER_TOTALS_MEMBERS                                \
  std::string name;                                             \
  int round = NSObj::default_value;                             \
  int money = NSObj::default_value;                             \
  int diamond = NSObj::default_value;                           \
  int stars = NSObj::default_value;                             \
  int energy = NSObj::default_value;                            \
  float score = static_cast<float>(NSObj::default_value);       \
  int borderId = NSObj::default_value;                          \
  int badgeId = NSObj::default_value;                           \
  int puzzleRound = NSObj::default_value;                       \
  int puzzleStars = NSObj::default_value;                       \
  int totalMatches = NSObj::default_value;                      \
  int totalPlayingDuration = NSObj::default_value;              \
  float singleScore = static_cast<float>(NSObj::default_value); \
  NSDateTime energyTime = NSObj::default_time();                \
  int isNewPlayer = NSObj::default_value;                       \
  NSDateTime enterGameTime = NSObj::default_time();             \
  int activityMemoryBuyTimes = NSObj::default_value;            \
  int activityMemoryTimes = NSObj::default_value;               \
  int activityArcadeBuyTimes = NSObj::default_value;            \
  int activityArcadeTimes = NSObj::default_value;               \
  int activityChallengeRoundBuyTimes = NSObj::default_value;    \
  int activityChallengeRoundTimes = NSObj::default_value;       \
  int energyAdTimes = NSObj::default_value;                     \
  int diamondAdTimes = NSObj::default_value;

class SyncToMemoryObject : public NSAsyncNetEntity {
  NS_CLASS(SyncToMemoryObject, NSAsyncNetEntity)

 public:
  NS_PLAYER_TOTALS_MEMBERS
  // Received, never read.
  std::vector<std::string> pushMessageIds;

  // Copies the totals the reply carried into the application's player record (nothing when
  // there is none). Callers decide whether an error reply is copied.
  virtual void syncToMemory();

  // Copies the totals the reply carried into `player`.
  void copyTotalsTo(PlayerData& player) const;

  static void describe(NSClassBuilder<SyncToMemoryObject>& c);

 protected:
  SyncToMemoryObject() = default;
  explicit SyncToMemoryObject(std::string route) : NSAsyncNetEntity(std::move(route)) {}
  // The application's player record, or null.
  static std::shared_ptr<PlayerData> player();

  // Helpers of the merges that records add after the totals.
  // The member's value when this reply carried it, else an empty value: a reused record never
  // merges what an earlier reply left behind.
  template <class V>
  V carried(std::string_view key, const V& value) const {
    return received(key) ? value : V();
  }
  static void syncItems(const std::vector<std::shared_ptr<Item>>& items);
  // The memory activity state replaces the player's, when the reply carried one.
  static void takeMemoryDatas(const std::shared_ptr<ActivityMemoryRoundData>& datas);
  // The first mail of the player with that id, or null.
  static std::shared_ptr<Mail> findMail(int mailId);
  static void removeMail(int mailId);
  static void notifyListeners();
};
