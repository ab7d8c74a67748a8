#include "board/save/RoundSaveRecord.h"

#include <set>

#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CapMatchData.h"
#include "board/pets/Pet.h"

namespace {
using Json = nlohmann::ordered_json;
using boardcore::charArray;
using boardcore::intMember;
using boardcore::readChars;
using boardcore::wholeNumber;
}  // namespace

Json RoundSaveRecord::write(const CapMatchData& d) {
  Json j = Json::object();
  j["score"] = static_cast<double>(d.score);
  j["round"] = d.round;
  j["currentWord"] = d.currentWord;
  j["currentMoveCount"] = d.currentMoveCount;
  j["currentRemovedCount"] = d.currentRemovedCount;
  j["allDuration"] = d.allDuration;
  j["roundPlayDuration"] = d.roundPlayDuration;
  j["comboTimes"] = d.comboTimes;
  j["currentSteps"] = d.currentSteps;
  j["reachParameter1"] = d.reachParameter1;
  j["reachParameter2"] = d.reachParameter2;
  Json caps = Json::array();
  d.capDic.forEach([&caps](const std::string&, const engine::Handle<Cap>& h) {
    const Cap* c = h.get();
    if (!c) return;
    caps.push_back(boardcore::pieceObject({static_cast<int>(c->type), static_cast<int>(c->surfaceColor),
                                           static_cast<int>(c->bonusType), c->pos, c->indexChar.c, c->indexChar.i}));
  });
  j["capDic"] = std::move(caps);
  j["playingCharArray"] = charArray(d.playingCharArray);
  j["currentWordSpawnArray"] = charArray(d.currentWordSpawnArray);
  Json pets = Json::array();
  for (const auto& h : d.pets)
    if (const Pet* pet = h.get()) pets.push_back(Json{{"pos.x", pet->pos.x}, {"pos.y", pet->pos.y}});
  j["pets"] = std::move(pets);
  Json targets = Json::array();
  d.currentTargetDic.forEach([&targets](int kind, int count) {
    targets.push_back(Json{{"capColor", kind}, {"colorCount", count}});
  });
  j["currentTargetDic"] = std::move(targets);
  return j;
}

std::optional<RoundSaveRecord::Piece> RoundSaveRecord::readPiece(const Json& obj, std::string& error) {
  return boardcore::readPieceObject(obj, hasCapClass, error);
}

std::optional<RoundSaveRecord> RoundSaveRecord::read(const std::string& text, std::string& error) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the record is not a JSON object";
    return std::nullopt;
  }
  RoundSaveRecord r;
  struct Number {
    const char* name;
    int* field;
  };
  const Number numbers[] = {{"score", &r.score},
                            {"round", &r.round},
                            {"currentMoveCount", &r.currentMoveCount},
                            {"currentRemovedCount", &r.currentRemovedCount},
                            {"allDuration", &r.allDuration},
                            {"roundPlayDuration", &r.roundPlayDuration},
                            {"comboTimes", &r.comboTimes},
                            {"currentSteps", &r.currentSteps}};
  for (const Number& n : numbers) {
    auto it = root.find(n.name);
    if (it == root.end() || !wholeNumber(*it, *n.field)) {
      error = std::string("the member \"") + n.name + "\" is missing or not a number";
      return std::nullopt;
    }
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
  for (const char* name : {"capDic", "playingCharArray", "currentWordSpawnArray", "pets", "currentTargetDic"}) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
      error = std::string("the member \"") + name + "\" is missing or not an array";
      return std::nullopt;
    }
  }
  std::set<std::string> filled;
  for (const Json& obj : root["capDic"]) {
    std::optional<Piece> p = readPiece(obj, error);
    if (!p) return std::nullopt;
    if (!filled.insert(p->pos.ToPosKey()).second) {
      error = "the cell " + p->pos.ToPosKey() + " is given twice";
      return std::nullopt;
    }
    r.capDic.push_back(*p);
  }
  if (!readChars(root, "playingCharArray", r.playingCharArray, error) ||
      !readChars(root, "currentWordSpawnArray", r.currentWordSpawnArray, error))
    return std::nullopt;
  const Json& pets = root["pets"];
  for (const Json& obj : pets) {
    CapPosition cell;
    if (!obj.is_object()) {
      error = "a pet is not an object";
      return std::nullopt;
    }
    if (!intMember(obj, "pos.x", cell.x, error, "a pet") || !intMember(obj, "pos.y", cell.y, error, "a pet"))
      return std::nullopt;
    r.pets.push_back(cell);
  }
  // Only two or more elements make pets, from the first two; those must stand on pieces of the record.
  if (r.pets.size() > 1)
    for (size_t i = 0; i < 2; ++i)
      if (!filled.count(r.pets[i].ToPosKey())) {
        error = "the pet cell " + r.pets[i].ToPosKey() + " holds no piece of the record";
        return std::nullopt;
      }
  std::set<int> kinds;
  for (const Json& obj : root["currentTargetDic"]) {
    int kind = 0, count = 0;
    if (!obj.is_object()) {
      error = "a target is not an object";
      return std::nullopt;
    }
    if (!intMember(obj, "capColor", kind, error, "a target") || !intMember(obj, "colorCount", count, error, "a target"))
      return std::nullopt;
    if (count < 0) {
      error = "the target kind " + std::to_string(kind) + " has a count below 0";
      return std::nullopt;
    }
    if (!kinds.insert(kind).second) {
      error = "the target kind " + std::to_string(kind) + " is given twice";
      return std::nullopt;
    }
    r.currentTargetDic.emplace_back(kind, count);
  }
  return r;
}
