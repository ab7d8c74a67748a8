/*
 * Keeps locally counted achievement steps in step with the device store and the server. count()
 * adds to the player's local map, save() and load() carry that map to and from the store, and
 * upload() sends its steps and subtracts what was accepted. The server's map is only read here, to
 * decide what is completed or has a reward waiting, so the local map can be emptied without losing
 * that state.
 */
#include "app/progress/AchievementProgress.h"

#include <vector>

#include "app/net/PlayerData.h"
#include "app/progress/ProgressRecords.h"
#include "engine/core/Log.h"

namespace AchievementProgress {

bool isCompleted(const PlayerData& player, int key) {
  auto it = player.serverAchieveDatas.find(key);
  // The server map may hold null entries; these count as not completed, like a missing key.
  if (it == player.serverAchieveDatas.end() || !it->second) return false;
  return it->second->completed == RoundState::PassedNotCollect || it->second->completed == RoundState::Collected;
}

Step count(PlayerData& player, int key, std::optional<int> goal) {
  if (isCompleted(player, key)) return Step::Ignored;
  auto& entry = player.localAchieveDatas[key];
  if (!entry) {
    entry = std::make_shared<AchievementData>();
    entry->achieveId = key;
    entry->progress = 0;
    entry->completed = RoundState::NotPass;
  }
  entry->progress += 1;
  // The step is already added at this point, so a missing table row costs the notification but not
  // the progress.
  if (!goal) {
    engine::Log::error("AchievementProgress::count: achievement {} has no Achievements row; counted, nothing shown",
                       key);
    return Step::NoGoal;
  }
  // On a fresh entry with goal 3, the third step gives Reached; a fourth gives Counted, because
  // completed has left NotPass.
  if (entry->progress >= *goal && entry->completed == RoundState::NotPass) {
    entry->completed = RoundState::PassedNotCollect;
    return Step::Reached;
  }
  return Step::Counted;
}

nlohmann::ordered_json toStored(const PlayerData& player) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& [key, e] : player.localAchieveDatas) {
    if (!e) continue;
    nlohmann::ordered_json el;
    el["achieveId"] = e->achieveId;
    el["progress"] = e->progress;
    el["completed"] = static_cast<int>(e->completed);
    arr.push_back(std::move(el));
  }
  return ProgressRecords::wrap("achieveDatas", std::move(arr));
}

void save(const PlayerData& player, engine::PreferenceStore& store, const std::string& key) {
  ProgressRecords::write(store, key, toStored(player));
}

void load(PlayerData& player, const engine::PreferenceStore& store, const std::string& key) {
  player.localAchieveDatas.clear();
  for (const auto& el : ProgressRecords::readArray(store, key, "achieveDatas")) {
    if (!el.is_object()) continue;
    auto e = std::make_shared<AchievementData>();
    e->achieveId = ProgressRecords::intMember(el, "achieveId", NSObj::default_value);
    e->progress = ProgressRecords::intMember(el, "progress", 0);
    const int completed = ProgressRecords::intMember(el, "completed", 0);
    // The range is checked before the cast, so a stored 7 becomes NotPass instead of a RoundState
    // without a name.
    e->completed = completed >= 0 && completed <= 2 ? static_cast<RoundState>(completed) : RoundState::NotPass;
    if (e->achieveId == NSObj::default_value || e->progress <= 0) {
      engine::Log::warning("AchievementProgress::load: {}: an element without an id or progress is skipped", key);
      continue;
    }
    // A key stored twice (never written so) adds up: no counted step is dropped.
    auto& slot = player.localAchieveDatas[e->achieveId];
    if (slot) {
      slot->progress += e->progress;
      // A later NotPass must not take back a reached state set by an earlier element.
      if (e->completed != RoundState::NotPass) slot->completed = e->completed;
    } else {
      slot = e;
    }
  }
}

bool hasRewardWaiting(const PlayerData& player) {
  for (const auto& [key, e] : player.serverAchieveDatas)
    if (e && e->completed == RoundState::PassedNotCollect) return true;
  return false;
}

engine::Task upload(std::shared_ptr<PlayerData> player, bool& doing, engine::Component* owner, MakeUpdate make,
                    std::function<void()> save, std::shared_ptr<UploadOutcome> outcome) {
  // Must come before the guard is built: a refused start that owned a guard would clear the
  // running task's flag on its way out.
  if (!UploadBusyFlag::tryTake(doing)) co_return;
  UploadBusyFlag hold(doing, owner);
  // Checked under the guard, so this early return frees the flag too.
  if (!player || player->localAchieveDatas.empty()) co_return;

  // What each request carries is fixed when it is built, so steps counted while it is on its
  // way are kept for the next upload.
  struct Sent {
    int achieveId;
    int progress;
  };
  std::vector<std::shared_ptr<Sent>> entries;
  // Only ids are taken here, not iterators or amounts, since the map can change while earlier
  // requests are waited for.
  for (const auto& [key, e] : player->localAchieveDatas)
    if (e) entries.push_back(std::make_shared<Sent>(Sent{key, 0}));

  // Built before the co_await: g++ 12 destroys a closure written inside one twice (engine/core/Task.h).
  engine::Task child = PendingUpload::walk<Sent>(
      std::move(entries),
      [player, make](Sent& s) -> std::shared_ptr<NSAsyncNetEntity> {
        auto it = player->localAchieveDatas.find(s.achieveId);
        // The entry may have gone since the snapshot; null makes the walk skip it without sending.
        if (it == player->localAchieveDatas.end() || !it->second || it->second->progress <= 0) return nullptr;
        s.progress = it->second->progress;
        return make(s.achieveId, s.progress);
      },
      [player, save](Sent& s, NSAsyncNetEntity& reply) {
        // The totals go to the application's current player record, while the steps below leave
        // the record this task was given.
        if (auto* totals = dynamic_cast<SyncToMemoryObject*>(&reply)) totals->syncToMemory();
        auto it = player->localAchieveDatas.find(s.achieveId);
        if (it != player->localAchieveDatas.end() && it->second) {
          // If 5 steps were sent and 2 more counted meanwhile, 7 - 5 leaves 2 for the next upload;
          // erasing the entry here would lose them.
          it->second->progress -= s.progress;
          if (it->second->progress <= 0) player->localAchieveDatas.erase(it);
        }
        // Runs after the subtraction, so the stored record no longer holds the steps the server
        // has just taken.
        if (save) save();
      },
      outcome);
  co_await std::move(child);
}

}  // namespace AchievementProgress
