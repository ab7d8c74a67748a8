#pragma once
// The game's bridge to the platform game service, on "_GameCenterManager"
// (kept across scene loads): the local player's sign-in, id and name, scores
// of the classic, survival and puzzle leaderboards, achievements and their
// descriptions, and the service's own screens. The loaders and the progress
// report act only for a signed-in player; their answers are only logged.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameCenterManager : public engine::Component {
 public:
  static constexpr const char* OBJ_NAME = "_GameCenterManager";
  // Settings that hold the leaderboard identifiers registered with the service.
  static constexpr const char* ClassicLeaderboardSetting = "classicLeaderboardId";
  static constexpr const char* SurvivalLeaderboardSetting = "survivalLeaderboardId";
  static constexpr const char* PuzzleLeaderboardSetting = "puzzleLeaderboardId";

  static GameCenterManager* current();

  static std::string classicLeaderboardId();
  static std::string survivalLeaderboardId();
  static std::string puzzleLeaderboardId();

  // Asks the service to sign the local player in; the answer goes to HandleAuthenticated.
  void Auth();
  // Success binds the platform player as the account; failure opens the lost-data notice.
  void HandleAuthenticated(bool success);
  // Empty unless the local player is signed in.
  std::string getPlayerId() const;
  std::string getPlayerName() const;
  void ReportScore(const std::string& leaderboardId, std::int64_t score);
  void ShowAchievements();
  void ShowLeaderboard();

  void LoadFriends();
  void LoadClassicScores();
  void LoadSurvivalScores();
  void LoadPuzzleScores();
  void LoadAchievements();
  void LoadAchievementDescriptions();
  void ReportProgress(const std::string& achievementId, double progress);

  // The service's answers: each writes what it got to the log.
  void HandleFriendsLoaded(bool success, const std::vector<std::string>& friends);
  void HandleClassicScoresLoaded(const std::vector<std::string>& scores);
  void HandleSurvivalScoresLoaded(const std::vector<std::string>& scores);
  void HandlePuzzleScoresLoaded(const std::vector<std::string>& scores);
  void HandleScoresLoaded(const std::vector<std::string>& scores);
  void HandleAchievementsLoaded(const std::vector<std::string>& achievements);
  void HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions);
  void HandleProgressReported(bool success);
  void HandleScoreReported(bool success);

 protected:
  void onDestroy() override;

 private:
  static bool signedIn();
  static const char* boolText(bool b) { return b ? "True" : "False"; }
  static void logScores(const char* title, const std::vector<std::string>& scores);
};
