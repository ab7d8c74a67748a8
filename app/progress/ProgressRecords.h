#pragma once
// The device copies of the player's results: each local record is one JSON
// object holding one array, written whole under its account-suffixed key and
// saved at once. Reading is forgiving: a record of the wrong shape reads as
// empty, an element that is not an object is skipped, and numbers are taken as
// whole numbers (halves rounded to even).
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/NSDateTime.h"

namespace engine {
class PreferenceStore;
}

namespace ProgressRecords {

// year-month-day hour:minute:second, every number without leading zeros ("2019-3-5 7:4:9").
std::string timeFormatToString(const NSDateTime& dt);
// The date of a text made by timeFormatToString (or any form NSDateTime reads); the default
// time when it does not read.
NSDateTime parseTime(const std::string& text);
// Nearest whole number, halves to even (12.5 -> 12, 13.5 -> 14).
int roundHalfEven(double v);

// Writes `record` under `key` and saves the store. Texts that are not valid UTF-8 are replaced
// rather than refused, so a result is never lost over one odd character.
void write(engine::PreferenceStore& store, const std::string& key, const nlohmann::ordered_json& record);
// The array `member` of the object stored under `key`; empty when nothing is stored or the text
// is not such an object (logged with the key).
nlohmann::json readArray(const engine::PreferenceStore& store, const std::string& key, const std::string& member);

// A member as a whole number: numbers rounded half to even, anything else `fallback`.
int intMember(const nlohmann::json& element, const char* name, int fallback = 0);
std::string textMember(const nlohmann::json& element, const char* name);

// ---- element layouts (members in the stored order) ----

// {"round", "star", "score", "state"}: pending adventure results and puzzle results.
template <class RoundDataT>
nlohmann::ordered_json roundElement(const RoundDataT& r) {
  nlohmann::ordered_json e;
  e["round"] = r.round;
  e["star"] = r.star;
  e["score"] = r.score;
  e["state"] = static_cast<int>(r.state);
  return e;
}

// {"score", "scoreTime", "sendArcadeState"}: the arcade activity.
template <class RankT>
nlohmann::ordered_json arcadeElement(const RankT& r) {
  nlohmann::ordered_json e;
  e["score"] = r.score;
  e["scoreTime"] = timeFormatToString(r.scoreTime);
  e["sendArcadeState"] = static_cast<int>(r.sendArcadeState);
  return e;
}

// {"rank", "score", "round", "player", "roundType", "sendArcadeState", "scoreTime"}.
template <class RankT>
nlohmann::ordered_json rankElement(const RankT& r) {
  nlohmann::ordered_json e;
  e["rank"] = r.rank;
  e["score"] = r.score;
  e["round"] = r.round;
  e["player"] = r.player;
  e["roundType"] = r.roundType;
  e["sendArcadeState"] = static_cast<int>(r.sendArcadeState);
  e["scoreTime"] = timeFormatToString(r.scoreTime);
  return e;
}

// Fills a rank entry from a stored element (both layouts above).
template <class RankT>
void readRankElement(const nlohmann::json& e, RankT& r) {
  r.rank = intMember(e, "rank", r.rank);
  r.score = static_cast<float>(intMember(e, "score", 0));
  r.round = intMember(e, "round", r.round);
  if (e.contains("player") && e["player"].is_string()) r.player = e["player"].template get<std::string>();
  r.roundType = intMember(e, "roundType", r.roundType);
  r.sendArcadeState = static_cast<decltype(r.sendArcadeState)>(intMember(e, "sendArcadeState", 0) > 0 ? 1 : 0);
  r.scoreTime = parseTime(textMember(e, "scoreTime"));
}

// The object {member: [elements...]} in the stored member order.
nlohmann::ordered_json wrap(const std::string& member, nlohmann::ordered_json elements);

// ---- whole records ----

// {member: [{"round", "star", "score", "state"}]}: "localRoundDatas" and "puzzleRoundDatas".
// The map (the player's OrderedMap, or any map of round id to record) is written in its walking order.
template <class RoundMap>
void saveRounds(engine::PreferenceStore& store, const std::string& key, const std::string& member,
                const RoundMap& rounds) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& [id, r] : rounds)
    if (r) arr.push_back(roundElement(*r));
  write(store, key, wrap(member, std::move(arr)));
}

// Elements are added in their stored order, whatever order their rounds come in.
template <class RoundMap>
void loadRounds(const engine::PreferenceStore& store, const std::string& key, const std::string& member,
                RoundMap& rounds) {
  using RoundDataT = typename RoundMap::mapped_type::element_type;
  rounds.clear();
  for (const auto& e : readArray(store, key, member)) {
    if (!e.is_object()) continue;
    auto r = std::make_shared<RoundDataT>();
    r->round = intMember(e, "round", 0);
    r->star = intMember(e, "star", 0);
    r->score = static_cast<float>(intMember(e, "score", 0));
    const int state = intMember(e, "state", 0);
    r->state = static_cast<decltype(r->state)>(state >= 0 && state <= 2 ? state : 0);
    rounds[r->round] = r;  // a round stored twice (never written so): the later element wins
  }
}

// {"activityMemoryRoundDatas": [{"roundId", "score"}]}.
template <class ScoreMap>
void saveMemoryScores(engine::PreferenceStore& store, const std::string& key, const ScoreMap& scores) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& [round, score] : scores) {
    nlohmann::ordered_json e;
    e["roundId"] = round;
    e["score"] = score;
    arr.push_back(std::move(e));
  }
  write(store, key, wrap("activityMemoryRoundDatas", std::move(arr)));
}
template <class ScoreMap>
void loadMemoryScores(const engine::PreferenceStore& store, const std::string& key, ScoreMap& scores) {
  scores.clear();
  for (const auto& e : readArray(store, key, "activityMemoryRoundDatas")) {
    if (!e.is_object() || !e.contains("roundId")) continue;
    scores[intMember(e, "roundId", 0)] = static_cast<float>(intMember(e, "score", 0));
  }
}

// {"activityArcadeRankData": [...]}: only the entries not yet uploaded.
template <class RankT>
void saveArcade(engine::PreferenceStore& store, const std::string& key, const std::list<std::shared_ptr<RankT>>& list) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& r : list)
    if (r && static_cast<int>(r->sendArcadeState) == 0) arr.push_back(arcadeElement(*r));
  write(store, key, wrap("activityArcadeRankData", std::move(arr)));
}

template <class RankT>
void loadArcade(const engine::PreferenceStore& store, const std::string& key, std::list<std::shared_ptr<RankT>>& list) {
  list.clear();
  for (const auto& e : readArray(store, key, "activityArcadeRankData")) {
    if (!e.is_object()) continue;
    auto r = std::make_shared<RankT>();
    readRankElement(e, *r);
    list.push_back(r);
  }
}

// {"rankDatas": [...]}: the pending challenge scores (`pendingOnly`) or the whole single-player list.
template <class RankT>
void saveRanks(engine::PreferenceStore& store, const std::string& key, const std::list<std::shared_ptr<RankT>>* list,
               bool pendingOnly) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  if (list)
    for (const auto& r : *list)
      if (r && (!pendingOnly || static_cast<int>(r->sendArcadeState) == 0)) arr.push_back(rankElement(*r));
  write(store, key, wrap("rankDatas", std::move(arr)));
}

template <class RankT>
void loadRanks(const engine::PreferenceStore& store, const std::string& key, std::list<std::shared_ptr<RankT>>& list) {
  list.clear();
  for (const auto& e : readArray(store, key, "rankDatas")) {
    if (!e.is_object()) continue;
    auto r = std::make_shared<RankT>();
    readRankElement(e, *r);
    list.push_back(r);
  }
}

// {"singleRoundDatas": [{"round", "roundType", "difficulty", "gameMode", "score"}]}, the score
// as a whole number (halves to even).
template <class TypeT, class SingleT>
void saveSingleRounds(engine::PreferenceStore& store, const std::string& key,
                      const std::map<TypeT, std::shared_ptr<SingleT>>& rounds) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& [type, r] : rounds) {
    if (!r) continue;
    nlohmann::ordered_json e;
    e["round"] = r->round;
    e["roundType"] = static_cast<int>(r->roundType);
    e["difficulty"] = static_cast<int>(r->difficulty);
    e["gameMode"] = static_cast<int>(r->gameMode);
    e["score"] = roundHalfEven(r->score);
    arr.push_back(std::move(e));
  }
  write(store, key, wrap("singleRoundDatas", std::move(arr)));
}

void logDuplicateSingleRound(const std::string& typeName);

// `typeName` names a round type for the duplicate message.
template <class TypeT, class SingleT>
void loadSingleRounds(const engine::PreferenceStore& store, const std::string& key,
                      std::map<TypeT, std::shared_ptr<SingleT>>& rounds, std::string (*typeName)(TypeT)) {
  rounds.clear();
  for (const auto& e : readArray(store, key, "singleRoundDatas")) {
    if (!e.is_object()) continue;
    auto r = std::make_shared<SingleT>();
    r->round = intMember(e, "round", r->round);
    r->roundType = static_cast<decltype(r->roundType)>(intMember(e, "roundType", 0));
    r->difficulty = static_cast<decltype(r->difficulty)>(intMember(e, "difficulty", 0));
    r->gameMode = static_cast<decltype(r->gameMode)>(intMember(e, "gameMode", 0));
    r->score = static_cast<float>(intMember(e, "score", 0));
    const auto type = static_cast<TypeT>(r->roundType);
    if (rounds.count(type)) {
      logDuplicateSingleRound(typeName ? typeName(type) : std::to_string(static_cast<int>(type)));
      continue;
    }
    rounds[type] = r;
  }
}

}  // namespace ProgressRecords
