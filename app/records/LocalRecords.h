#pragma once
// Records the client keeps on the device only (never read from a table): the
// locally kept scores, single-player progress, star rewards, and the settings
// and system records with their stored JSON forms.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

class RankData : public NSTableEnity {
  NS_CLASS(RankData, NSTableEnity)

 public:
  int rank = 1;
  float score = 0.f;
  int round = 1;
  int roundType = 1;
  std::string player = "abc";

  static void describe(NSClassBuilder<RankData>& c);
};

// A score kept until it is uploaded.
class ArcadeRankData : public RankData {
  NS_CLASS(ArcadeRankData, RankData)

 public:
  NSDateTime scoreTime = NSObj::default_time();
  SendArcadeState sendArcadeState = SendArcadeState::No;

  static void describe(NSClassBuilder<ArcadeRankData>& c);
};

class ChallengeRoundRankData : public RankData {
  NS_CLASS(ChallengeRoundRankData, RankData)

 public:
  NSDateTime scoreTime = NSObj::default_time();
  SendArcadeState sendArcadeState = SendArcadeState::No;

  static void describe(NSClassBuilder<ChallengeRoundRankData>& c);
};

class SingleRoundRankData : public RankData {
  NS_CLASS(SingleRoundRankData, RankData)

 public:
  NSDateTime scoreTime = NSObj::default_time();
  SendArcadeState sendArcadeState = SendArcadeState::No;

  static void describe(NSClassBuilder<SingleRoundRankData>& c);
};

// Single-player progress of one round kind.
class SingleRoundData : public NSTableEnity {
  NS_CLASS(SingleRoundData, NSTableEnity)

 public:
  int round = 1;
  SingleRoundType roundType = SingleRoundType::Undefined;
  SingleRoundDifficulty difficulty = SingleRoundDifficulty::Undefined;
  SingleGameMode gameMode = SingleGameMode::Undefined;
  float score = 0.f;

  static void describe(NSClassBuilder<SingleRoundData>& c);
};

class RoundStarData : public NSTableEnity {
  NS_CLASS(RoundStarData, NSTableEnity)

 public:
  int roundStarId = 0;
  RoundStarState state = RoundStarState::NotPass;

  static void describe(NSClassBuilder<RoundStarData>& c);
};

// Music and sound effects switches, stored as {"music": 0|1, "soundEffect": 0|1}.
class LocalSettingsData : public NSTableEnity {
  NS_CLASS(LocalSettingsData, NSTableEnity)

 public:
  SoundState music = SoundState::On;
  SoundState soundEffect = SoundState::On;

  nlohmann::json toStored() const;
  // The record of a stored JSON object; a missing member reads as On. Nothing when `stored`
  // is not a JSON object or a member is not an integer.
  static std::optional<LocalSettingsData> fromStored(const std::string& stored);

  static void describe(NSClassBuilder<LocalSettingsData>& c);
};

// Language choice and shown help pages, stored as {"requestStoreReview", "languageId", "helpIds"}.
class LocalSystemData : public NSTableEnity {
  NS_CLASS(LocalSystemData, NSTableEnity)

 public:
  // languageId meaning "follow the system language".
  static constexpr int FollowSystem = -99;

  int requestStoreReview = 0;
  int languageId = FollowSystem;
  // Ids of help pages already shown, each followed by ",".
  std::string helpIds;

  nlohmann::json toStored() const;
  // The record of a stored JSON object; missing members read as 0, -99 and empty text.
  // Nothing when `stored` is not a JSON object or a member has the wrong type.
  static std::optional<LocalSystemData> fromStored(const std::string& stored);

  static void describe(NSClassBuilder<LocalSystemData>& c);
};
