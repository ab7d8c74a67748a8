/*
 * Fills the player record from the server's replies and keeps its lookup tables up to date. The
 * describe function maps the reply lists; the sync functions pass such lists to the application's
 * player record, whose merge functions fold them into the tables by id or position. The record
 * that received a reply and the record that is changed can therefore be two different objects.
 * Only the puzzle table is rebuilt from scratch; the other merges leave entries that the list does
 * not mention as they were.
 */
#include "app/net/PlayerData.h"

#include <algorithm>

#include "app/net/NSNetApplication.h"

namespace {
// May be null, so each caller tests it first. The returned shared pointer also keeps the record
// alive while a merge runs.
std::shared_ptr<PlayerData> appPlayer() { return NSNetApplication::current().netPlayerData(); }
}  // namespace

void PlayerData::describe(NSClassBuilder<PlayerData>& c) {
  // The totals shared with other records come from this helper; only the four lists are added
  // here. The client-side tables are left out on purpose of the mapping, as the merges fill them.
  nsdetail::describePlayerTotals(c);
  constexpr uint32_t res = NSAsyncResponseAttribute;
  c.field("advRoundDatas", &PlayerData::advRoundDatas, res)
      .field("mails", &PlayerData::mails, res)
      .field("items", &PlayerData::items, res)
      .field("roundStarStates", &PlayerData::roundStarStates, res);
}

PlayerData::PlayerData() : NSAsyncNetEntity("game.playerHandler.entryGame") {}

// Item id 7 gives "ItemType_7". Writing and reading serverItems both go through this function, so
// the key format can change here alone.
std::string PlayerData::itemKey(int itemId) { return NSEnumName(ClassType::ItemType) + "_" + std::to_string(itemId); }

int PlayerData::ownedCount(int itemId) const {
  const auto owned = serverItems.find(itemKey(itemId));
  // A missing entry and a null entry both count as none; a stored -3 also gives 0.
  if (owned == serverItems.end() || !owned->second) return 0;
  return owned->second->itemNumber > 0 ? owned->second->itemNumber : 0;
}

// The forms without arguments hand over this record's own reply list, but the target is still the
// application's player.
void PlayerData::syncItems() { syncItems(items); }
void PlayerData::syncAdvRoundData() { syncAdvRoundData(advRoundDatas); }
void PlayerData::syncRoundStarDatas() { syncRoundStarDatas(roundStarStates); }

void PlayerData::syncItems(const std::vector<std::shared_ptr<Item>>& list) {
  if (auto p = appPlayer()) p->mergeItems(list);
}
void PlayerData::syncAchievementData(const std::vector<std::shared_ptr<AchievementData>>& list) {
  if (auto p = appPlayer()) p->mergeAchievementData(list);
}
void PlayerData::syncAdvRoundData(const std::vector<std::shared_ptr<RoundData>>& list) {
  if (auto p = appPlayer()) p->mergeAdvRoundData(list);
}
void PlayerData::syncPuzzleRoundDatas(const std::vector<int>& stars) {
  if (auto p = appPlayer()) p->rebuildPuzzleRoundDatas(stars);
}
void PlayerData::syncRoundStarDatas(const std::vector<int>& states) {
  if (auto p = appPlayer()) p->mergeRoundStarDatas(states);
}

void PlayerData::mergeItems(const std::vector<std::shared_ptr<Item>>& list) {
  for (const auto& item : list) {
    // Ids are only looked up within ItemType, so an item of another class type must not enter the
    // table, where it could overwrite a consumable with the same id.
    if (!item || item->classType != ClassType::ItemType) continue;
    const std::string key = itemKey(item->itemId);
    auto it = serverItems.find(key);
    // The server's number replaces the old one and is not added: 5 held and 3 reported gives 3.
    // The existing object is kept, so pointers to it see the new number. A new entry shares its
    // object with the list.
    if (it != serverItems.end())
      it->second->itemNumber = item->itemNumber;
    else
      serverItems.emplace(key, item);
  }
}

// Replaces the whole object for an achievement id, unlike the item and round merges, so a pointer
// taken earlier keeps the old data. With a repeated id the last one wins.
void PlayerData::mergeAchievementData(const std::vector<std::shared_ptr<AchievementData>>& list) {
  for (const auto& a : list)
    if (a) serverAchieveDatas[a->achieveId] = a;
}

void PlayerData::mergeAdvRoundData(const std::vector<std::shared_ptr<RoundData>>& list) {
  for (const auto& r : list) {
    if (!r) continue;
    auto it = serverRoundDatas.find(r->round);
    if (it != serverRoundDatas.end()) {
      // Updating in place keeps the round's position in the ordered map and its other members. A
      // round seen for the first time is added at the end, sharing its object with the list.
      it->second->score = r->score;
      it->second->star = r->star;
      it->second->state = r->state;
    } else {
      serverRoundDatas.try_emplace(r->round, r);
    }
  }
}

void PlayerData::rebuildPuzzleRoundDatas(const std::vector<int>& stars) {
  // Clearing first drops rounds beyond the end of a shorter list and restores ascending order.
  puzzleRoundDatas.clear();
  for (size_t i = 0; i < stars.size(); ++i) {
    auto r = std::make_shared<RoundData>();
    // The list carries stars only, so the round number comes from the position: {3, 1} gives round
    // 1 with 3 stars and round 2 with 1. Score and state get fixed values.
    r->round = static_cast<int>(i) + 1;
    r->star = stars[i];
    r->score = 0.f;
    r->state = RoundState::Collected;
    puzzleRoundDatas[r->round] = r;
  }
}

// Position 0 is star reward 1, so {0, 2} sets reward 1 to state 0 and reward 2 to state 2. Rewards
// past the end of the list keep their state.
void PlayerData::mergeRoundStarDatas(const std::vector<int>& states) {
  for (size_t i = 0; i < states.size(); ++i)
    roundStarDatas[static_cast<int>(i) + 1] = static_cast<RoundStarState>(states[i]);
}

// Rebuilds both mail lists on each call and leaves mails itself untouched. mailSendBigList is the
// reply list reversed, and mailList holds the same order as the returned vector.
std::vector<std::shared_ptr<Mail>> PlayerData::getSortedMails() {
  mailList.clear();
  mailSendBigList.clear();
  for (auto it = mails.rbegin(); it != mails.rend(); ++it) mailSendBigList.push_back(*it);
  std::vector<std::shared_ptr<Mail>> sorted(mailSendBigList.begin(), mailSendBigList.end());
  // Null entries must go before the sort, because the comparison dereferences both sides.
  sorted.erase(std::remove(sorted.begin(), sorted.end(), nullptr), sorted.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    // The lower state value comes first, then the higher id: ids 4, 9 and 6 with states 0, 1 and 0
    // come out as 6, 4, 9. The stable sort leaves full ties in reversed reply order.
    if (a->state != b->state) return static_cast<int>(a->state) < static_cast<int>(b->state);
    return a->id() > b->id();
  });
  mailList.assign(sorted.begin(), sorted.end());
  return sorted;
}

NS_REGISTER_CLASS(PlayerData);
