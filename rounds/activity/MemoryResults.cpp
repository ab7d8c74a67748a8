/*
 * Uploads the locally held memory round scores. send() copies the pending map into a list and
 * hands it to PendingUpload::walk with two callbacks, one that builds the request for a result and
 * one that handles its acceptance.
 */
#include "rounds/activity/MemoryResults.h"

#include <vector>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"

namespace MemoryResults {

namespace {

struct Result {
  int roundId = 0;
  float score = 0.f;
};

}  // namespace

bool pending() {
  auto player = GameManager::current()->playerData;
  return player && !player->localActivityMemoryRoundDatas.empty();
}

engine::Task send(std::shared_ptr<UploadOutcome> outcome) {
  auto player = GameManager::current()->playerData;
  if (!player) co_return;
  // The walk runs over a copy because the acceptance callback erases entries from the map itself.
  std::vector<std::shared_ptr<Result>> results;
  for (const auto& [roundId, score] : player->localActivityMemoryRoundDatas)
    results.push_back(std::make_shared<Result>(Result{roundId, score}));
  PendingUpload::MakeRecord<Result> make = [](Result& r) -> std::shared_ptr<NSAsyncNetEntity> {
    auto request = std::make_shared<FinishActivityMemoryRoundWrapper>();
    request->roundId = r.roundId;
    request->score = r.score;
    return request;
  };
  PendingUpload::Accepted<Result> accepted = [](Result& r, NSAsyncNetEntity& record) {
    if (auto* reply = dynamic_cast<FinishActivityMemoryRoundWrapper*>(&record)) reply->syncToMemory();
    GameManager* gm = GameManager::current();
    // Looked up again instead of reusing `player`, since the player data may have gone while the
    // reply was awaited.
    if (!gm->playerData) return;
    gm->playerData->localActivityMemoryRoundDatas.erase(r.roundId);
    // Saving right after the erase keeps an accepted result from being held as pending on the
    // device.
    gm->saveActivityMemoryRoundData(true);
  };
  engine::Task walk = PendingUpload::walk<Result>(std::move(results), std::move(make), std::move(accepted), outcome);
  co_await std::move(walk);
}

}  // namespace MemoryResults
