#pragma once
// Achievement progress as the client counts it: steps counted locally since the
// last accepted upload, kept on the device after every step, and sent to the
// server one achievement at a time as deltas. The server's records say what is
// completed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/net/SyncToMemoryObject.h"
#include "app/progress/PendingUpload.h"

class PlayerData;
class AchievementData;

namespace engine {
class PreferenceStore;
}

namespace AchievementProgress {

// What one counted step did.
enum class Step {
  Ignored,  // the server already has the achievement reached or collected
  Counted,  // one more step, nothing to show
  Reached,  // this step reached the goal: the notification opens (once per local entry)
  NoGoal,   // counted, but the achievement has no table row to compare with (logged)
};

// The server's record of `key` is reached (not collected) or collected.
bool isCompleted(const PlayerData& player, int key);

// Counts one step of `key`. `goal` is the reachParameter1 of the achievement's table row, or
// nothing when the table has no row for the key.
Step count(PlayerData& player, int key, std::optional<int> goal);

// {"achieveDatas": [{"achieveId", "progress", "completed"}, ...]} in map order.
nlohmann::ordered_json toStored(const PlayerData& player);
void save(const PlayerData& player, engine::PreferenceStore& store, const std::string& key);
// Replaces the local progress with what is stored under `key` (nothing or unreadable: empty).
void load(PlayerData& player, const engine::PreferenceStore& store, const std::string& key);

// Some server record is reached and its reward not yet taken.
bool hasRewardWaiting(const PlayerData& player);

// Builds the update request of one achievement: achieveId and the progress to add.
using MakeUpdate = std::function<std::shared_ptr<SyncToMemoryObject>(int achieveId, int progress)>;

// Sends every local entry as its own request, in map order. After each accepted reply the reply
// is copied into the player's data, the steps it carried leave the local entry (the entry goes
// once nothing is left; steps counted meanwhile stay) and `save` writes the local record at once,
// so a failure part-way never has the server count earlier deltas twice. The first server error
// ends the walk with that entry and the rest kept. `doing` is the task's busy flag, owned by
// `owner`: a start while it is set does nothing, and it is cleared whenever the task ends.
engine::Task upload(std::shared_ptr<PlayerData> player, bool& doing, engine::Component* owner, MakeUpdate make,
                    std::function<void()> save, std::shared_ptr<UploadOutcome> outcome = nullptr);

}  // namespace AchievementProgress
