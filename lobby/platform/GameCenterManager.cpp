/*
 * Passes the game's sign-in, score, friend and achievement requests to the shared
 * engine::GameService and takes its answers. Callers reach the one component through current,
 * which finds or creates it and remembers it in a handle. Requests that expect an answer pass a
 * callback wrapped by whileAlive, which leads to the matching Handle method. The sign-in answer is
 * the one that acts on the game, through GameManager. Sign-in has to succeed before the loaders do
 * anything: called earlier they return without an error, and the request is not kept for later.
 */
#include "lobby/platform/GameCenterManager.h"

#include "app/GameManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/GameService.h"

ENGINE_REGISTER_COMPONENT(GameCenterManager);

namespace {

engine::Handle<GameCenterManager>& currentHandle() {
  // A function-local static is built on first use, so the handle does not depend on the order in
  // which globals of different source files are initialised.
  static engine::Handle<GameCenterManager> h;
  return h;
}

engine::GameService& service() { return engine::GameService::shared(); }

// An answer that reaches the component only while it lives.
template <class F>
auto whileAlive(GameCenterManager* self, F f) {
  // The callback holds a handle instead of the raw pointer, because the service may answer after
  // the component is destroyed; the answer is then dropped. The arguments are forwarded unchanged,
  // so one wrapper serves callbacks of different signatures.
  return [h = engine::Handle<GameCenterManager>(self), f](auto&&... args) {
    if (GameCenterManager* m = h.get()) f(*m, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

GameCenterManager* GameCenterManager::current() {
  auto& h = currentHandle();
  // The handle yields null once its component is gone, so the lookup below runs again and the
  // cached value need not be checked elsewhere.
  if (GameCenterManager* m = h.get()) return m;
  engine::SceneObject* obj = engine::SceneObject::find(OBJ_NAME);
  // An object of this name that already exists is used as it is; only one created here is marked
  // to survive scene loads.
  if (!obj) {
    obj = engine::SceneObject::create(OBJ_NAME);
    obj->markSurvivesLoad();
  }
  GameCenterManager* m = obj->getComponent<GameCenterManager>();
  if (!m) m = obj->addComponent<GameCenterManager>();
  h = m;
  return m;
}

void GameCenterManager::onDestroy() {
  // Only the remembered instance clears the handle, so destroying a second component leaves the
  // one in use reachable.
  if (currentHandle().get() == this) currentHandle().reset();
}

std::string GameCenterManager::classicLeaderboardId() {
  // The identifier is read from the settings at each call and is an empty text when the setting is
  // absent.
  return engine::Settings::shared().text(ClassicLeaderboardSetting, "");
}
std::string GameCenterManager::survivalLeaderboardId() {
  return engine::Settings::shared().text(SurvivalLeaderboardSetting, "");
}
std::string GameCenterManager::puzzleLeaderboardId() {
  return engine::Settings::shared().text(PuzzleLeaderboardSetting, "");
}

bool GameCenterManager::signedIn() { return service().isAuthenticated(); }

void GameCenterManager::Auth() {
  // The callback runs whether sign-in succeeds or fails, and HandleAuthenticated tells the two
  // apart by the flag.
  service().authenticate(whileAlive(this, [](GameCenterManager& m, bool ok) { m.HandleAuthenticated(ok); }));
}

void GameCenterManager::HandleAuthenticated(bool success) {
  // An answer that comes while the application shuts down changes nothing.
  if (!GameManager::IsAlive()) return;
  GameManager* gm = GameManager::current();
  if (success)
    gm->bindingGameCenter();
  else
    gm->showHelpLostData();
}

// The sign-in state is asked of the service each time, so the id is not a remembered copy from an
// earlier player.
std::string GameCenterManager::getPlayerId() const { return signedIn() ? service().playerId() : std::string(); }
std::string GameCenterManager::getPlayerName() const { return signedIn() ? service().playerName() : std::string(); }

void GameCenterManager::ReportScore(const std::string& leaderboardId, std::int64_t score) {
  // Unlike ReportProgress, this makes no sign-in check and passes no callback, so the caller
  // learns nothing of the outcome here.
  service().reportScore(leaderboardId, score);
}

void GameCenterManager::ShowAchievements() { service().showAchievements(); }
void GameCenterManager::ShowLeaderboard() { service().showLeaderboard(); }

void GameCenterManager::LoadFriends() {
  if (!signedIn()) return;
  service().loadFriends(whileAlive(
      this, [](GameCenterManager& m, bool ok, std::vector<std::string> list) { m.HandleFriendsLoaded(ok, list); }));
}

void GameCenterManager::LoadClassicScores() {
  if (!signedIn()) return;
  // The success flag of the answer is ignored here and in the other score and achievement loaders.
  // A failed load that brings an empty list is therefore logged just like an empty leaderboard.
  service().loadScores(classicLeaderboardId(),
                       whileAlive(this, [](GameCenterManager& m, bool, std::vector<std::string> list) {
                         m.HandleClassicScoresLoaded(list);
                       }));
}

void GameCenterManager::LoadSurvivalScores() {
  if (!signedIn()) return;
  service().loadScores(survivalLeaderboardId(),
                       whileAlive(this, [](GameCenterManager& m, bool, std::vector<std::string> list) {
                         m.HandleSurvivalScoresLoaded(list);
                       }));
}

void GameCenterManager::LoadPuzzleScores() {
  if (!signedIn()) return;
  service().loadScores(puzzleLeaderboardId(),
                       whileAlive(this, [](GameCenterManager& m, bool, std::vector<std::string> list) {
                         m.HandlePuzzleScoresLoaded(list);
                       }));
}

void GameCenterManager::LoadAchievements() {
  if (!signedIn()) return;
  service().loadAchievements(whileAlive(
      this, [](GameCenterManager& m, bool, std::vector<std::string> list) { m.HandleAchievementsLoaded(list); }));
}

void GameCenterManager::LoadAchievementDescriptions() {
  if (!signedIn()) return;
  service().loadAchievementDescriptions(whileAlive(this, [](GameCenterManager& m, bool, std::vector<std::string> list) {
    m.HandleAchievementDescriptionsLoaded(list);
  }));
}

void GameCenterManager::ReportProgress(const std::string& achievementId, double progress) {
  // Progress reported before sign-in is discarded, so a caller that needs it recorded has to
  // report it again afterwards.
  if (!signedIn()) return;
  service().reportAchievement(achievementId, progress,
                              whileAlive(this, [](GameCenterManager& m, bool ok) { m.HandleProgressReported(ok); }));
}

void GameCenterManager::HandleFriendsLoaded(bool success, const std::vector<std::string>& friends) {
  engine::Log::info("*** HandleFriendsLoaded: success = {}", boolText(success));
  for (const auto& f : friends) engine::Log::info("* friend = {}", f);
}

void GameCenterManager::logScores(const char* title, const std::vector<std::string>& scores) {
  // The title goes in as the format text itself, so it must not contain braces; the fixed titles
  // passed below have none.
  engine::Log::info(title);
  for (const auto& s : scores) engine::Log::info("* score = {}", s);
}

void GameCenterManager::HandleClassicScoresLoaded(const std::vector<std::string>& scores) {
  logScores("* HandleClassicScoresLoaded", scores);
}
void GameCenterManager::HandleSurvivalScoresLoaded(const std::vector<std::string>& scores) {
  logScores("* HandleSurvivalScoresLoaded", scores);
}
void GameCenterManager::HandlePuzzleScoresLoaded(const std::vector<std::string>& scores) {
  logScores("* HandlePuzzleScoresLoaded", scores);
}
void GameCenterManager::HandleScoresLoaded(const std::vector<std::string>& scores) {
  logScores("* HandleScoresLoaded", scores);
}

void GameCenterManager::HandleAchievementsLoaded(const std::vector<std::string>& achievements) {
  engine::Log::info("* HandleAchievementsLoaded");
  for (const auto& a : achievements) engine::Log::info("* achievement = {}", a);
}

void GameCenterManager::HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions) {
  engine::Log::info("*** HandleAchievementDescriptionsLoaded");
  for (const auto& d : descriptions) engine::Log::info("* achievementDescription = {}", d);
}

void GameCenterManager::HandleProgressReported(bool success) {
  engine::Log::info("*** HandleProgressReported: success = {}", boolText(success));
}

void GameCenterManager::HandleScoreReported(bool success) {
  engine::Log::info("*** HandleScoreReported: success = {}", boolText(success));
}
