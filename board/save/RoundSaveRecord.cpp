/*
 * Turns a round state into its JSON record and back. Writing and reading share the board helpers
 * for the common members and add the score and the goal counts here. Reading stops at the first
 * failed check, with no record returned.
 */
#include "board/save/RoundSaveRecord.h"

#include <set>

#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CapMatchData.h"
#include "board/pets/Pet.h"

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

Json RoundSaveRecord::write(const CapMatchData& d) {
  Json j = Json::object();
  j["score"] = static_cast<double>(d.score);
  j["round"] = d.round;
  boardcore::writeCounters(j, d);
  boardcore::writeBoard(j, d);
  Json targets = Json::array();
  d.currentTargetDic.forEach([&targets](int kind, int count) {
    targets.push_back(Json{{"capColor", kind}, {"colorCount", count}});
  });
  // An ordered_json keeps insertion order, so the order of these assignments is the order in the
  // stored text.
  j["currentTargetDic"] = std::move(targets);
  return j;
}

std::optional<RoundSaveRecord::Piece> RoundSaveRecord::readPiece(const Json& obj, std::string& error) {
  return boardcore::readPieceObject(obj, hasCapClass, error);
}

std::optional<RoundSaveRecord> RoundSaveRecord::read(const std::string& text, std::string& error) {
  const std::optional<Json> root = boardcore::parseRecord(text, "the record", error);
  if (!root) return std::nullopt;
  RoundSaveRecord r;
  // The order matters: the array check comes before the const lookup of currentTargetDic, since
  // looking up a missing key on a const object is undefined.
  if (!boardcore::readNumbers(*root, {{"score", &r.score}}, error) ||
      !boardcore::readStoredBoard(*root, {"the record", "pet", hasCapClass}, r, error) ||
      !boardcore::requireArrays(*root, {"currentTargetDic"}, error) ||
      !boardcore::readIntPairs((*root)["currentTargetDic"], "capColor", "colorCount", "a target", r.currentTargetDic,
                               error))
    return std::nullopt;
  std::set<int> kinds;
  for (const auto& [kind, count] : r.currentTargetDic) {
    // A count of 0 passes.
    if (count < 0) {
      error = "the target kind " + std::to_string(kind) + " has a count below 0";
      return std::nullopt;
    }
    // insert reports false for a kind already in the set, so the kinds 1, 2, 1 fail at the third
    // pair.
    if (!kinds.insert(kind).second) {
      error = "the target kind " + std::to_string(kind) + " is given twice";
      return std::nullopt;
    }
  }
  return r;
}
