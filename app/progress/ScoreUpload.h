#pragma once
// The upload tasks of kept scores (arcade, challenge, single-player), the
// puzzle stars and the player's local info. Each is guarded by its "Doing"
// flag; scores leave the pending list one by one as the server takes them.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"
#include "app/progress/PendingUpload.h"

namespace ScoreUpload {

// Sends every entry of the list `pendingList` gives that is not yet uploaded, in list order.
// An entry is marked uploaded (OK) only when the server took it, and `save` writes the local
// record right after each mark; the first server error stops the walk, leaving that entry and
// the rest pending. `pendingList` answers null when the player has no list (for a round type):
// then the record is written (empty) and the task ends. `save` runs once more at the end.
template <class RankT>
engine::Task uploadScores(bool& doing, engine::Component* owner,
                          std::function<std::list<std::shared_ptr<RankT>>*()> pendingList,
                          PendingUpload::MakeRecord<RankT> make, std::function<void()> save,
                          std::shared_ptr<UploadOutcome> outcome = nullptr) {
  if (!UploadBusyFlag::tryTake(doing)) co_return;
  UploadBusyFlag hold(doing, owner);
  auto* list = pendingList();
  if (!list) {
    save();
    co_return;
  }
  std::vector<std::shared_ptr<RankT>> pending;
  for (const auto& e : *list)
    if (e && static_cast<int>(e->sendArcadeState) == 0) pending.push_back(e);
  // Built before the co_await: g++ 12 destroys a closure written inside one twice (engine/core/Task.h).
  engine::Task child = PendingUpload::walk<RankT>(
      std::move(pending), std::move(make),
      [save](RankT& e, NSAsyncNetEntity&) {
        e.sendArcadeState = static_cast<decltype(e.sendArcadeState)>(1);
        save();
      },
      outcome);
  co_await std::move(child);
  save();
}

// The stars of the puzzle rounds as the server takes them: each round's star count in map
// order, round 0 left out, "," before every entry but the one of round 1 ("3,2,0").
template <class PuzzleMap>
std::string puzzleStarText(const PuzzleMap& puzzleRoundDatas) {
  std::string text;
  for (const auto& [round, data] : puzzleRoundDatas) {
    if (!data || data->round == 0) continue;
    if (data->round != 1) text += ",";
    text += std::to_string(data->star);
  }
  return text;
}

// Sends one record, waits, and copies its totals into the player's data when it carried no
// server error (`syncOnSuccess`). `doing` as above; `outcome` tells whether the server took it.
engine::Task sendOnce(bool& doing, engine::Component* owner, std::shared_ptr<NSAsyncNetEntity> record,
                      bool syncOnSuccess, std::shared_ptr<UploadOutcome> outcome = nullptr);

}  // namespace ScoreUpload
