#pragma once
// The save and load skeleton both board games run around their own record: a
// record's text as it is stored, and the board rebuilt from a record that has
// read whole: the round's counts, the word and the pieces (the old ones
// destroyed first, the new ones made by the game's createCapWithData from each
// stored piece). Which record, under which key, and the game's own members
// around it are each game's.
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>
#include "board/core/SnapshotFragments.h"

namespace boardcore {

// A record's text as it is stored (invalid UTF-8 replaced).
inline std::string recordText(const nlohmann::ordered_json& record) {
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The round's counts, the word and the pieces of `record` (a StoredBoard with a score),
// whose stored text is `text`, on the manager's board.
template <class Manager, class Record>
void restoreBoard(Manager& gm, const Record& record, const std::string& text) {
  const StoredBoard& r = record;
  auto& d = *gm.saveData;
  d.score = static_cast<float>(record.score);
  d.round = r.round;
  d.currentMoveCount = r.currentMoveCount;
  d.currentRemovedCount = r.currentRemovedCount;
  d.allDuration = r.allDuration;
  d.roundPlayDuration = r.roundPlayDuration;
  d.comboTimes = r.comboTimes;
  d.currentSteps = r.currentSteps;
  d.currentWord = r.currentWord;
  d.reachParameter1 = r.reachParameter1;
  d.reachParameter2 = r.reachParameter2;
  for (auto& e : d.capDic.entries()) gm.removeNodeAfterAnimation(e.value.get());
  {
    std::lock_guard<std::mutex> guard(gm._lock);
    d.capDic.clear();
  }
  const nlohmann::ordered_json root = nlohmann::ordered_json::parse(text);
  for (const auto& piece : root["capDic"]) gm.createCapWithData(piece);
  d.playingCharArray = r.playingCharArray;
  d.currentWordSpawnArray = r.currentWordSpawnArray;
}

}  // namespace boardcore
