#pragma once
// The single round snapshot: the JSON object kept under "SingleGameData_" +
// kind name + "_" + mode name. Writing takes the round as it stands, members in
// the stored order; reading checks the whole text first and answers either a
// complete snapshot or why there is none, so a damaged text never builds half
// a board and changes nothing.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/net/ServerEnums.h"
#include "app/records/RecordEnums.h"
#include "board/core/SnapshotFragments.h"

class SingleCapMatchData;

// The shared members of a stored board (boardcore::StoredBoard) and the single-player game's own.
struct SingleSnapshot : boardcore::StoredBoard {
  using Piece = boardcore::PieceRecord;

  // The whole-number score as written (64 bits: a score beyond 32 bits comes back as it was).
  long long score = 0;
  int difficulty = 0;
  int roundType = 0;
  int gameMode = 0;
  int timeCount = 0;

  // The stored key of a kind and mode.
  static std::string key(SingleRoundType type, SingleGameMode mode);
  // The snapshot of a round state, members in the stored order.
  static nlohmann::ordered_json write(const SingleCapMatchData& data);
  // The score as written: rounded to the nearest whole number, halves to the even one.
  static long long roundedScore(float score);
  // The snapshot read from its stored text, or none with the reason in `error`.
  static std::optional<SingleSnapshot> read(const std::string& text, std::string& error);
};
