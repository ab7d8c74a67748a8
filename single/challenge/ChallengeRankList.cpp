/*
 * Works on the player's lists of challenge results, one list per kind, changing the caller's map
 * in place. Lists are unsorted: results go in at the end, and both the best test and the trim scan
 * the whole list.
 */
#include "single/challenge/ChallengeRankList.h"

#include <utility>

#include "app/records/LocalRecords.h"

namespace ChallengeRankList {

bool isMaxInRank(const Map& rankDatas, SingleRoundType kind, float score) {
  auto it = rankDatas.find(kind);
  if (it == rankDatas.end()) return true;
  for (const auto& e : it->second)
    if (e && e->score > score) return false;
  return true;
}

void insert(Map& rankDatas, SingleRoundType kind, std::shared_ptr<ChallengeRoundRankData> entry) {
  if (!entry) return;
  auto it = rankDatas.find(kind);
  if (it == rankDatas.end()) {
    rankDatas.emplace(kind, List{std::move(entry)});
    return;
  }
  if (it->second.empty()) {
    it->second = List{std::move(entry)};
    return;
  }
  it->second.push_back(std::move(entry));
}

int trimSent(Map& rankDatas, SingleRoundType kind) {
  auto it = rankDatas.find(kind);
  if (it == rankDatas.end()) return 0;
  List& list = it->second;
  // An empty slot (never written by the client) goes first: it holds no result.
  list.remove(nullptr);
  int removed = 0;
  // Each pass drops one result: twelve results whose two lowest are sent shrink to ten and give 2,
  // while eleven with an unsent lowest stay eleven and give 0.
  while (list.size() > MaxEntries) {
    auto lowest = list.begin();
    for (auto e = list.begin(); e != list.end(); ++e)
      if ((*e)->score < (*lowest)->score) lowest = e;
    if ((*lowest)->sendArcadeState != SendArcadeState::OK) break;
    list.erase(lowest);
    ++removed;
  }
  return removed;
}

}  // namespace ChallengeRankList
