/*
 * Moves what a reply carried from the request record into the application's player record. Each
 * access looks the player up again through player(), so nothing is cached between calls, and
 * without a player the merges do nothing and the mail search gives null. Totals are copied one by
 * one under their described keys; items, memory activity and mails have helpers that subclasses
 * call for their own data.
 */
#include "app/net/SyncToMemoryObject.h"

#include "app/net/NSNetApplication.h"
#include "app/net/PlayerData.h"

void SyncToMemoryObject::describe(NSClassBuilder<SyncToMemoryObject>& c) {
  nsdetail::describePlayerTotals(c);
  c.field("pushMessageIds", &SyncToMemoryObject::pushMessageIds, NSAsyncResponseAttribute);
}

std::shared_ptr<PlayerData> SyncToMemoryObject::player() { return NSNetApplication::current().netPlayerData(); }

void SyncToMemoryObject::syncToMemory() {
  if (auto p = player()) copyTotalsTo(*p);
}

// A new total needs a line here besides its member and its entry in describePlayerTotals, or its
// value stays in the request record. The key must be spelled as described there, since received()
// looks it up by that text.
void SyncToMemoryObject::copyTotalsTo(PlayerData& p) const {
  // A member counts only when this reply carried it; -99 and the default time mark a value
  // the server left out on purpose, so they are never copied either.
  auto copyInt = [this](const char* key, int from, int& to) {
    // With 500 money held, a received 0 sets 0, while a received -99 or a missing key leaves 500.
    if (received(key) && from != NSObj::default_value) to = from;
  };
  auto copyFloat = [this](const char* key, float from, float& to) {
    // The cast matches the member's initialiser, so the exact comparison holds.
    if (received(key) && from != static_cast<float>(NSObj::default_value)) to = from;
  };
  auto copyTime = [this](const char* key, NSDateTime from, NSDateTime& to) {
    if (received(key) && from != NSObj::default_time()) to = from;
  };
  // Text has no absent marker, so a received empty name does replace the old one.
  if (received("name")) p.name = name;
  copyInt("round", round, p.round);
  copyInt("money", money, p.money);
  copyInt("diamond", diamond, p.diamond);
  copyInt("stars", stars, p.stars);
  copyInt("energy", energy, p.energy);
  copyFloat("score", score, p.score);
  copyInt("borderId", borderId, p.borderId);
  copyInt("badgeId", badgeId, p.badgeId);
  copyInt("isNewPlayer", isNewPlayer, p.isNewPlayer);
  copyInt("puzzleRound", puzzleRound, p.puzzleRound);
  copyInt("puzzleStars", puzzleStars, p.puzzleStars);
  copyInt("totalMatches", totalMatches, p.totalMatches);
  copyInt("totalPlayingDuration", totalPlayingDuration, p.totalPlayingDuration);
  copyFloat("singleScore", singleScore, p.singleScore);
  copyTime("energyTime", energyTime, p.energyTime);
  copyTime("enterGameTime", enterGameTime, p.enterGameTime);
  copyInt("activityMemoryBuyTimes", activityMemoryBuyTimes, p.activityMemoryBuyTimes);
  copyInt("activityMemoryTimes", activityMemoryTimes, p.activityMemoryTimes);
  copyInt("activityArcadeBuyTimes", activityArcadeBuyTimes, p.activityArcadeBuyTimes);
  copyInt("activityArcadeTimes", activityArcadeTimes, p.activityArcadeTimes);
  copyInt("energyAdTimes", energyAdTimes, p.energyAdTimes);
  copyInt("diamondAdTimes", diamondAdTimes, p.diamondAdTimes);
  copyInt("activityChallengeRoundTimes", activityChallengeRoundTimes, p.activityChallengeRoundTimes);
  copyInt("activityChallengeRoundBuyTimes", activityChallengeRoundBuyTimes, p.activityChallengeRoundBuyTimes);
}

void SyncToMemoryObject::syncItems(const std::vector<std::shared_ptr<Item>>& items) { PlayerData::syncItems(items); }

void SyncToMemoryObject::takeMemoryDatas(const std::shared_ptr<ActivityMemoryRoundData>& datas) {
  // Null is what carried() gives for a reply without the key; the player's present state then
  // stays.
  if (!datas) return;
  if (auto p = player()) p->serverActivityMemoryDatas = datas;
}

std::shared_ptr<Mail> SyncToMemoryObject::findMail(int mailId) {
  auto p = player();
  if (!p) return nullptr;
  for (const auto& m : p->mails)
    if (m && m->id() == mailId) return m;
  return nullptr;
}

void SyncToMemoryObject::removeMail(int mailId) {
  auto p = player();
  if (!p) return;
  for (auto it = p->mails.begin(); it != p->mails.end(); ++it) {
    if (*it && (*it)->id() == mailId) {
      // Erasing invalidates the iterator, so the loop must end here; a second mail with the same
      // id would stay.
      p->mails.erase(it);
      return;
    }
  }
}

void SyncToMemoryObject::notifyListeners() { NSNetApplication::current().netInvokeEventListeners(); }
