#include "single/SingleSnapshot.h"

#include <cmath>
#include <set>

#include "app/LocalKeys.h"
#include "single/SingleCap.h"
#include "single/SingleCapKinds.h"
#include "single/SingleCapMatchData.h"
#include "single/SinglePet.h"

namespace {
using Json = nlohmann::ordered_json;
using boardcore::charArray;
using boardcore::intMember;
using boardcore::readChars;
using boardcore::wholeNumber;

bool inEnum(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

std::string SingleSnapshot::key(SingleRoundType type, SingleGameMode mode) {
  return LocalKeys::singleGameData(type, mode);
}

long long SingleSnapshot::roundedScore(float score) {
  // Halves go to the even neighbour (the default rounding mode); out-of-range values are held at the ends.
  const double r = std::nearbyint(static_cast<double>(score));
  if (!std::isfinite(r)) return r > 0 ? 9223372036854775807LL : (r < 0 ? -9223372036854775807LL - 1 : 0);
  if (r >= 9223372036854775807.0) return 9223372036854775807LL;
  if (r <= -9223372036854775808.0) return -9223372036854775807LL - 1;
  return static_cast<long long>(r);
}

Json SingleSnapshot::write(const SingleCapMatchData& d) {
  Json j = Json::object();
  j["score"] = roundedScore(d.score);
  j["round"] = d.round;
  j["difficulty"] = static_cast<int>(d.difficulty);
  j["roundType"] = static_cast<int>(d.roundType);
  j["gameMode"] = static_cast<int>(d.gameMode);
  j["currentWord"] = d.currentWord;
  j["currentMoveCount"] = d.currentMoveCount;
  j["currentRemovedCount"] = d.currentRemovedCount;
  j["allDuration"] = d.allDuration;
  j["roundPlayDuration"] = d.roundPlayDuration;
  j["comboTimes"] = d.comboTimes;
  j["currentSteps"] = d.currentSteps;
  j["reachParameter1"] = d.reachParameter1;
  j["reachParameter2"] = d.reachParameter2;
  j["timeCount"] = d.timeCount;
  Json caps = Json::array();
  d.capDic.forEach([&caps](const std::string&, const engine::Handle<SingleCap>& h) {
    const SingleCap* c = h.get();
    if (!c) return;
    caps.push_back(boardcore::pieceObject({static_cast<int>(c->type), static_cast<int>(c->surfaceColor),
                                           static_cast<int>(c->bonusType), c->pos, c->indexChar.c, c->indexChar.i}));
  });
  j["capDic"] = std::move(caps);
  j["playingCharArray"] = charArray(d.playingCharArray);
  j["currentWordSpawnArray"] = charArray(d.currentWordSpawnArray);
  Json pets = Json::array();
  for (const auto& h : d.pets)
    if (const SinglePet* pet = h.get()) pets.push_back(Json{{"pos.x", pet->pos.x}, {"pos.y", pet->pos.y}});
  j["pets"] = std::move(pets);
  return j;
}

std::optional<SingleSnapshot> SingleSnapshot::read(const std::string& text, std::string& error) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the snapshot is not a JSON object";
    return std::nullopt;
  }
  SingleSnapshot r;
  {
    auto it = root.find("score");
    if (it == root.end() || !boardcore::wholeNumber64(*it, r.score)) {
      error = "the member \"score\" is missing or not a number";
      return std::nullopt;
    }
  }
  struct Number {
    const char* name;
    int* field;
  };
  const Number numbers[] = {{"round", &r.round},
                            {"difficulty", &r.difficulty},
                            {"roundType", &r.roundType},
                            {"gameMode", &r.gameMode},
                            {"currentMoveCount", &r.currentMoveCount},
                            {"currentRemovedCount", &r.currentRemovedCount},
                            {"allDuration", &r.allDuration},
                            {"roundPlayDuration", &r.roundPlayDuration},
                            {"comboTimes", &r.comboTimes},
                            {"currentSteps", &r.currentSteps},
                            {"timeCount", &r.timeCount}};
  for (const Number& n : numbers) {
    auto it = root.find(n.name);
    if (it == root.end() || !wholeNumber(*it, *n.field)) {
      error = std::string("the member \"") + n.name + "\" is missing or not a number";
      return std::nullopt;
    }
  }
  if (!inEnum(r.difficulty, 0, 4) || !inEnum(r.roundType, 0, 5) || !inEnum(r.gameMode, 0, 2)) {
    error = "the difficulty, kind or mode is not one the game knows";
    return std::nullopt;
  }
  struct Text {
    const char* name;
    std::string* field;
  };
  const Text texts[] = {{"currentWord", &r.currentWord},
                        {"reachParameter1", &r.reachParameter1},
                        {"reachParameter2", &r.reachParameter2}};
  for (const Text& t : texts) {
    auto it = root.find(t.name);
    if (it == root.end() || !it->is_string()) {
      error = std::string("the member \"") + t.name + "\" is missing or not a text";
      return std::nullopt;
    }
    *t.field = it->get<std::string>();
  }
  for (const char* name : {"capDic", "playingCharArray", "currentWordSpawnArray", "pets"}) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
      error = std::string("the member \"") + name + "\" is missing or not an array";
      return std::nullopt;
    }
  }
  if (!readChars(root, "playingCharArray", r.playingCharArray, error) ||
      !readChars(root, "currentWordSpawnArray", r.currentWordSpawnArray, error))
    return std::nullopt;
  const int slots = static_cast<int>(std::min(r.playingCharArray.size(), r.currentWordSpawnArray.size()));
  std::set<std::string> filled;
  for (const Json& obj : root["capDic"]) {
    std::optional<Piece> p = boardcore::readPieceObject(obj, hasSingleCapClass, error);
    if (!p) return std::nullopt;
    if (!filled.insert(p->pos.ToPosKey()).second) {
      error = "the cell " + p->pos.ToPosKey() + " is given twice";
      return std::nullopt;
    }
    if (p->bonusType == static_cast<int>(CapBonusType::Letter) && (p->letterIndex < 0 || p->letterIndex >= slots)) {
      error = "the letter cap at " + p->pos.ToPosKey() + " names the slot " + std::to_string(p->letterIndex) +
              ", outside the word arrays";
      return std::nullopt;
    }
    r.capDic.push_back(*p);
  }
  for (const Json& obj : root["pets"]) {
    CapPosition cell;
    if (!obj.is_object()) {
      error = "a character is not an object";
      return std::nullopt;
    }
    if (!intMember(obj, "pos.x", cell.x, error, "a character") ||
        !intMember(obj, "pos.y", cell.y, error, "a character"))
      return std::nullopt;
    r.pets.push_back(cell);
  }
  if (r.pets.size() > 1)
    for (size_t i = 0; i < 2; ++i)
      if (!filled.count(r.pets[i].ToPosKey())) {
        error = "the character cell " + r.pets[i].ToPosKey() + " holds no cap of the snapshot";
        return std::nullopt;
      }
  return r;
}
