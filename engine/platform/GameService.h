#pragma once
// The platform game service: sign-in of the local player, the player's
// platform id, name and friends, scores reported to and loaded from a
// leaderboard, achievements reported with their progress and loaded with their
// descriptions, and the service's own achievement and leaderboard screens.
// Answers reach their callbacks on the main thread, at the next drain of the
// MainThreadQueue. On Linux there is no service: sign-in answers no, the
// player has no id, reports go nowhere, loads find nothing, no screen opens.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameService {
 public:
  using Done = std::function<void(bool success)>;
  // A loaded list: each entry as the service describes it (a player id, a score, an achievement).
  using Loaded = std::function<void(bool success, std::vector<std::string> entries)>;

  static GameService& shared();
  // Puts `service` in use; nullptr puts the absent one back.
  static void install(std::unique_ptr<GameService> service);

  virtual ~GameService() = default;
  virtual void authenticate(Done done);
  virtual bool isAuthenticated() const { return false; }
  // Empty while nobody is signed in.
  virtual std::string playerId() const { return {}; }
  virtual std::string playerName() const { return {}; }
  virtual void reportScore(const std::string& leaderboardId, std::int64_t score, Done done = {});
  // `progress` in percent, 100 for a reached achievement.
  virtual void reportAchievement(const std::string& achievementId, double progress, Done done = {});
  virtual void loadFriends(Loaded loaded);
  virtual void loadScores(const std::string& leaderboardId, Loaded loaded);
  virtual void loadAchievements(Loaded loaded);
  virtual void loadAchievementDescriptions(Loaded loaded);
  virtual void showAchievements() {}
  virtual void showLeaderboard() {}

 protected:
  // Hands `success` to `done` on the main thread (nothing when `done` is empty).
  static void answer(Done done, bool success);
  static void answer(Loaded loaded, bool success, std::vector<std::string> entries);
};

// A service for tests: sign-in answers as told, records every report, load
// and screen shown, and answers loads with the lists it was given. Reports and
// loads succeed only while signed in, as the service's do.
class ScriptedGameService : public GameService {
 public:
  struct Score {
    std::string leaderboardId;
    std::int64_t score;
  };
  struct Achievement {
    std::string achievementId;
    double progress;
  };

  // The answer of the next sign-ins; with success, the player they sign in.
  void setSignIn(bool success, std::string playerId = {}, std::string playerName = {});
  void signOut();

  void authenticate(Done done) override;
  bool isAuthenticated() const override { return signedIn_; }
  std::string playerId() const override { return signedIn_ ? playerId_ : std::string(); }
  std::string playerName() const override { return signedIn_ ? playerName_ : std::string(); }
  void reportScore(const std::string& leaderboardId, std::int64_t score, Done done = {}) override;
  void reportAchievement(const std::string& achievementId, double progress, Done done = {}) override;
  void loadFriends(Loaded loaded) override;
  void loadScores(const std::string& leaderboardId, Loaded loaded) override;
  void loadAchievements(Loaded loaded) override;
  void loadAchievementDescriptions(Loaded loaded) override;
  void showAchievements() override { requests_.push_back("showAchievements"); }
  void showLeaderboard() override { requests_.push_back("showLeaderboard"); }

  // What the loads answer: friends, scores by leaderboard, achievements, descriptions.
  void setFriends(std::vector<std::string> ids) { friends_ = std::move(ids); }
  void setScores(const std::string& leaderboardId, std::vector<std::string> scores) {
    leaderboards_[leaderboardId] = std::move(scores);
  }
  void setAchievementList(std::vector<std::string> list) { achievementList_ = std::move(list); }
  void setDescriptions(std::vector<std::string> list) { descriptions_ = std::move(list); }

  int signInAttempts() const { return signInAttempts_; }
  const std::vector<Score>& scores() const { return scores_; }
  const std::vector<Achievement>& achievements() const { return achievements_; }
  // Loads and screens in order: "loadFriends", "loadScores:<id>", "loadAchievements",
  // "loadAchievementDescriptions", "showAchievements", "showLeaderboard".
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  bool signInSucceeds_ = false;
  bool signedIn_ = false;
  int signInAttempts_ = 0;
  std::string playerId_, playerName_;
  std::vector<Score> scores_;
  std::vector<Achievement> achievements_;
  std::vector<std::string> requests_;
  std::vector<std::string> friends_, achievementList_, descriptions_;
  std::map<std::string, std::vector<std::string>> leaderboards_;
};

}  // namespace engine
