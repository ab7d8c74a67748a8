/*
 * Describes the local score, settings and system records to the class builder, and converts the
 * last two to and from their stored JSON. Reading is strict about types but lenient about gaps: a
 * missing member takes a default, while one member of a wrong type refuses the whole record.
 * Callers get an empty optional then and must choose their own defaults.
 */
#include "app/records/LocalRecords.h"

#include "engine/core/JsonInput.h"

NS_REGISTER_CLASS(RankData);
NS_REGISTER_CLASS(ArcadeRankData);
NS_REGISTER_CLASS(ChallengeRoundRankData);
NS_REGISTER_CLASS(SingleRoundRankData);
NS_REGISTER_CLASS(SingleRoundData);
NS_REGISTER_CLASS(RoundStarData);
NS_REGISTER_CLASS(LocalSettingsData);
NS_REGISTER_CLASS(LocalSystemData);

namespace {

std::optional<nlohmann::json> parseObject(const std::string& stored) {
  nlohmann::json j = engine::parseJsonInput(stored).value;
  // Arrays, bare numbers and other non-objects are refused here, so the readers below can look up
  // members without checking again.
  if (!j.is_object()) return std::nullopt;
  return j;
}

// An integer member that fits an int: absent gives `fallback`, a wrong type gives nothing.
std::optional<int> intMember(const nlohmann::json& j, const char* key, int fallback) {
  auto it = j.find(key);
  // A stored null counts as absent, so it gives the fallback and does not refuse the record.
  if (it == j.end() || it->is_null()) return fallback;
  return engine::jsonInteger<int>(*it);
}

}  // namespace

void RankData::describe(NSClassBuilder<RankData>& c) {
  c.field("rank", &RankData::rank)
      .field("score", &RankData::score)
      .field("round", &RankData::round)
      .field("roundType", &RankData::roundType)
      .field("player", &RankData::player);
}

void ArcadeRankData::describe(NSClassBuilder<ArcadeRankData>& c) {
  c.field("scoreTime", &ArcadeRankData::scoreTime).field("sendArcadeState", &ArcadeRankData::sendArcadeState);
}

void ChallengeRoundRankData::describe(NSClassBuilder<ChallengeRoundRankData>& c) {
  c.field("scoreTime", &ChallengeRoundRankData::scoreTime)
      .field("sendArcadeState", &ChallengeRoundRankData::sendArcadeState);
}

void SingleRoundRankData::describe(NSClassBuilder<SingleRoundRankData>& c) {
  c.field("scoreTime", &SingleRoundRankData::scoreTime).field("sendArcadeState", &SingleRoundRankData::sendArcadeState);
}

void SingleRoundData::describe(NSClassBuilder<SingleRoundData>& c) {
  c.field("round", &SingleRoundData::round)
      .field("roundType", &SingleRoundData::roundType)
      .field("difficulty", &SingleRoundData::difficulty)
      .field("gameMode", &SingleRoundData::gameMode)
      .field("score", &SingleRoundData::score);
}

void RoundStarData::describe(NSClassBuilder<RoundStarData>& c) {
  c.field("roundStarId", &RoundStarData::roundStarId).field("state", &RoundStarData::state);
}

nlohmann::json LocalSettingsData::toStored() const {
  // Enums are stored as plain numbers under the same keys that fromStored looks up; renaming a key
  // on one side would silently bring back the default.
  return {{"music", static_cast<int>(music)}, {"soundEffect", static_cast<int>(soundEffect)}};
}

std::optional<LocalSettingsData> LocalSettingsData::fromStored(const std::string& stored) {
  auto j = parseObject(stored);
  if (!j) return std::nullopt;
  auto music = intMember(*j, "music", 0);
  auto effect = intMember(*j, "soundEffect", 0);
  // This tests whether a value was read, not whether it is zero: a stored 0 passes. {"music": 1}
  // gives music 1 and soundEffect 0, while {"music": "on"} refuses the record.
  if (!music || !effect) return std::nullopt;
  LocalSettingsData d;
  d.music = static_cast<SoundState>(*music);
  d.soundEffect = static_cast<SoundState>(*effect);
  return d;
}

void LocalSettingsData::describe(NSClassBuilder<LocalSettingsData>& c) {
  c.field("music", &LocalSettingsData::music).field("soundEffect", &LocalSettingsData::soundEffect);
}

nlohmann::json LocalSystemData::toStored() const {
  // The members are written as they are; languageId may hold FollowSystem, which is also what a
  // record without that member reads as.
  return {{"requestStoreReview", requestStoreReview}, {"languageId", languageId}, {"helpIds", helpIds}};
}

std::optional<LocalSystemData> LocalSystemData::fromStored(const std::string& stored) {
  auto j = parseObject(stored);
  if (!j) return std::nullopt;
  auto review = intMember(*j, "requestStoreReview", 0);
  // The fallback is FollowSystem and not 0, so a record without a language does not pick one by
  // accident.
  auto language = intMember(*j, "languageId", FollowSystem);
  if (!review || !language) return std::nullopt;
  LocalSystemData d;
  d.requestStoreReview = *review;
  d.languageId = *language;
  // Absent or null leaves helpIds at its initial value. The type is checked first because
  // get<std::string> throws on anything but a string.
  if (auto it = j->find("helpIds"); it != j->end() && !it->is_null()) {
    if (!it->is_string()) return std::nullopt;
    d.helpIds = it->get<std::string>();
  }
  return d;
}

void LocalSystemData::describe(NSClassBuilder<LocalSystemData>& c) {
  c.field("requestStoreReview", &LocalSystemData::requestStoreReview)
      .field("languageId", &LocalSystemData::languageId)
      .field("helpIds", &LocalSystemData::helpIds);
}
