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
  if (!s) s = std::make_unique<GameService>();
  return *s;
}

void GameService::install(std::unique_ptr<GameService> service) { slot() = std::move(service); }

void GameService::answer(Done done, bool success) {
  if (!done) return;
  MainThreadQueue::shared().post([done = std::move(done), success] { done(success); });
}

void GameService::authenticate(Done done) { answer(std::move(done), false); }
void GameService::reportScore(const std::string&, std::int64_t, Done done) { answer(std::move(done), false); }
void GameService::reportAchievement(const std::string&, double, Done done) { answer(std::move(done), false); }

void ScriptedGameService::setSignIn(bool success, std::string playerId, std::string playerName) {
  signInSucceeds_ = success;
  playerId_ = std::move(playerId);
  playerName_ = std::move(playerName);
}

void ScriptedGameService::signOut() { signedIn_ = false; }

void ScriptedGameService::authenticate(Done done) {
  ++signInAttempts_;
  signedIn_ = signInSucceeds_;
  answer(std::move(done), signedIn_);
}

void ScriptedGameService::reportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
  scores_.push_back({leaderboardId, score});
  answer(std::move(done), signedIn_);
}

void ScriptedGameService::reportAchievement(const std::string& achievementId, double progress, Done done) {
  achievements_.push_back({achievementId, progress});
  answer(std::move(done), signedIn_);
}

}  // namespace engine
