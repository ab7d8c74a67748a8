/*
 * Turns a single-player round into its stored JSON and back. write() rounds the score and adds the
 * shared counters and board; read() parses the text, checks the numbers and then the board, and
 * returns a snapshot only when each check has passed.
 */
#include "single/SingleSnapshot.h"

#include <cmath>

#include "app/LocalKeys.h"
#include "single/SingleCap.h"
#include "single/SingleCapKinds.h"
#include "single/SingleCapMatchData.h"
#include "single/SinglePet.h"

namespace {
using Json = nlohmann::ordered_json;

bool inEnum(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

std::string SingleSnapshot::key(SingleRoundType type, SingleGameMode mode) {
  return LocalKeys::singleGameData(type, mode);
}

long long SingleSnapshot::roundedScore(float score) {
  // Halves go to the even neighbour (the default rounding mode); out-of-range values are held at the ends.
  const double r = std::nearbyint(static_cast<double>(score));
  // A NaN score is stored as 0, an infinite one as the nearest end of the 64-bit range.
  if (!std::isfinite(r)) return r > 0 ? 9223372036854775807LL : (r < 0 ? -9223372036854775807LL - 1 : 0);
  // As a double this constant is 2^63, one more than long long can hold, so equality must be
  // caught before the cast.
  if (r >= 9223372036854775807.0) return 9223372036854775807LL;
  if (r <= -9223372036854775808.0) return -9223372036854775807LL - 1;
  return static_cast<long long>(r);
}

// ordered_json keeps insertion order, so moving a statement here changes the stored order.
Json SingleSnapshot::write(const SingleCapMatchData& d) {
  Json j = Json::object();
  j["score"] = roundedScore(d.score);
  j["round"] = d.round;
  j["difficulty"] = static_cast<int>(d.difficulty);
  j["roundType"] = static_cast<int>(d.roundType);
  j["gameMode"] = static_cast<int>(d.gameMode);
  boardcore::writeCounters(j, d);
  j["timeCount"] = d.timeCount;
  boardcore::writeBoard(j, d);
  return j;
}

std::optional<SingleSnapshot> SingleSnapshot::read(const std::string& text, std::string& error) {
  const std::optional<Json> root = boardcore::parseRecord(text, "the snapshot", error);
  if (!root) return std::nullopt;
  SingleSnapshot r;
  auto score = root->find("score");
  if (score == root->end() || !boardcore::wholeNumber64(*score, r.score)) {
    error = "the member \"score\" is missing or not a number";
    return std::nullopt;
  }
  if (!boardcore::readNumbers(*root,
                              {{"difficulty", &r.difficulty},
                               {"roundType", &r.roundType},
                               {"gameMode", &r.gameMode},
                               {"timeCount", &r.timeCount}},
                              error))
    return std::nullopt;
  // Both bounds are inclusive. An enum value added above them would be written but refused on
  // reading until its bound is raised.
  if (!inEnum(r.difficulty, 0, 4) || !inEnum(r.roundType, 0, 5) || !inEnum(r.gameMode, 0, 2)) {
    error = "the difficulty, kind or mode is not one the game knows";
    return std::nullopt;
  }
  if (!boardcore::readStoredBoard(*root, {"the snapshot", "character", hasSingleCapClass, true}, r, error))
    return std::nullopt;
  return r;
}
