/*
 * Keeps one game service in use for the whole program and provides two behaviours for it. The base
 * class answers every request with failure, while the scripted one records requests and answers
 * from its sign-in state and preset lists. Both reply through answer, which posts to the main
 * thread queue, so a callback does not run inside the call that asked for it.
 */
#include "engine/platform/GameService.h"

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
std::unique_ptr<GameService>& slot() {
  static std::unique_ptr<GameService> s;
  return s;
}
}  // namespace

GameService& GameService::shared() {
  auto& s = slot();
  // Creating the default here also covers the time after install(nullptr), which leaves the slot
  // empty.
  if (!s) s = std::make_unique<GameService>();
  return *s;
}

// The previous service is destroyed here, so references obtained earlier from shared() must not be
// used afterwards.
void GameService::install(std::unique_ptr<GameService> service) { slot() = std::move(service); }

void GameService::answer(Done done, bool success) {
  // Calling an empty std::function would throw when the queue runs it, so nothing is posted.
  if (!done) return;
  MainThreadQueue::shared().post([done = std::move(done), success] { done(success); });
}

void GameService::answer(Loaded loaded, bool success, std::vector<std::string> entries) {
  if (!loaded) return;
  MainThreadQueue::shared().post(
      [loaded = std::move(loaded), success, entries = std::move(entries)] { loaded(success, entries); });
}

void GameService::authenticate(Done done) { answer(std::move(done), false); }
void GameService::reportScore(const std::string&, std::int64_t, Done done) { answer(std::move(done), false); }
void GameService::reportAchievement(const std::string&, double, Done done) { answer(std::move(done), false); }

void GameService::loadFriends(Loaded loaded) { answer(std::move(loaded), false, {}); }
void GameService::loadScores(const std::string&, Loaded loaded) { answer(std::move(loaded), false, {}); }
void GameService::loadAchievements(Loaded loaded) { answer(std::move(loaded), false, {}); }
void GameService::loadAchievementDescriptions(Loaded loaded) { answer(std::move(loaded), false, {}); }

void ScriptedGameService::setSignIn(bool success, std::string playerId, std::string playerName) {
  // The sign-in state itself changes only at the next authenticate, but a player already signed in
  // shows the new id and name at once.
  signInSucceeds_ = success;
  playerId_ = std::move(playerId);
  playerName_ = std::move(playerName);
}

void ScriptedGameService::signOut() { signedIn_ = false; }

void ScriptedGameService::authenticate(Done done) {
  ++signInAttempts_;
  // A failed attempt also signs out a player who was signed in before.
  signedIn_ = signInSucceeds_;
  answer(std::move(done), signedIn_);
}

void ScriptedGameService::reportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
  // The report is recorded even while signed out; only the answer tells the caller that it failed.
  scores_.push_back({leaderboardId, score});
  answer(std::move(done), signedIn_);
}

void ScriptedGameService::reportAchievement(const std::string& achievementId, double progress, Done done) {
  achievements_.push_back({achievementId, progress});
  answer(std::move(done), signedIn_);
}

void ScriptedGameService::loadFriends(Loaded loaded) {
  requests_.push_back("loadFriends");
  // Success and list are taken now, so a later signOut or setFriends does not change an answer
  // already posted.
  answer(std::move(loaded), signedIn_, signedIn_ ? friends_ : std::vector<std::string>());
}

void ScriptedGameService::loadScores(const std::string& leaderboardId, Loaded loaded) {
  requests_.push_back("loadScores:" + leaderboardId);
  auto it = leaderboards_.find(leaderboardId);
  // An unknown leaderboard is no failure: a signed-in player gets success with an empty list.
  const bool found = signedIn_ && it != leaderboards_.end();
  answer(std::move(loaded), signedIn_, found ? it->second : std::vector<std::string>());
}

void ScriptedGameService::loadAchievements(Loaded loaded) {
  requests_.push_back("loadAchievements");
  answer(std::move(loaded), signedIn_, signedIn_ ? achievementList_ : std::vector<std::string>());
}

void ScriptedGameService::loadAchievementDescriptions(Loaded loaded) {
  requests_.push_back("loadAchievementDescriptions");
  answer(std::move(loaded), signedIn_, signedIn_ ? descriptions_ : std::vector<std::string>());
}

}  // namespace engine
