#pragma once
// The round save record: the JSON object under "GameData_" + round from which
// a round in play is rebuilt. Writing takes the round state as it stands;
// reading checks the whole text first and answers either a complete record or
// why there is none, so a damaged record never builds half a board.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/core/SnapshotFragments.h"

class CapMatchData;

// The shared members of a stored board (boardcore::StoredBoard) and the board game's own.
struct RoundSaveRecord : boardcore::StoredBoard {
  using Piece = boardcore::PieceRecord;

  int score = 0;
  // Goal kind and count left, in the stored order.
  std::vector<std::pair<int, int>> currentTargetDic;

  // The record of a round state, members in the stored order.
  static nlohmann::ordered_json write(const CapMatchData& data);
  // The record read from its stored text, or none with the reason in `error`.
  static std::optional<RoundSaveRecord> read(const std::string& text, std::string& error);
  // One piece object of the record, already checked by read.
  static std::optional<Piece> readPiece(const nlohmann::ordered_json& obj, std::string& error);
};
