#pragma once
// The platform game service: sign-in of the local player, the player's
// platform id and name, scores reported to a leaderboard, achievements
// reported with their progress. Answers reach their callbacks on the main
// thread, at the next drain of the MainThreadQueue. On Linux there is no
// service: sign-in answers no, the player has no id, reports go nowhere.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameService {
 public:
  using Done = std::function<void(bool success)>;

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

 protected:
  // Hands `success` to `done` on the main thread (nothing when `done` is empty).
  static void answer(Done done, bool success);
};

// A service for tests: sign-in answers as told and records every report.
// Reports succeed only while signed in, as the service's do.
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

  int signInAttempts() const { return signInAttempts_; }
  const std::vector<Score>& scores() const { return scores_; }
  const std::vector<Achievement>& achievements() const { return achievements_; }

 private:
  bool signInSucceeds_ = false;
  bool signedIn_ = false;
  int signInAttempts_ = 0;
  std::string playerId_, playerName_;
  std::vector<Score> scores_;
  std::vector<Achievement> achievements_;
};

}  // namespace engine
