#include "app/scenes/SceneControllers.h"

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(ScenesLoginController);
ENGINE_REGISTER_COMPONENT(ScenesCoreGameController);
ENGINE_REGISTER_COMPONENT(ScenesSingleGameController);
ENGINE_REGISTER_COMPONENT(ScenesSingleCommunityController);
ENGINE_REGISTER_COMPONENT(ScenesSplashController);

namespace {

// Shown when a single-player round cannot be set up from its tables.
constexpr const char* kNoRoundMessage = "关卡不存在";
constexpr float kNoRoundMessageSeconds = 1.5f;

// The manager of a board game, made on its own object of the scene ("_" + type name); null
// (logged) when the build has no such game.
SceneGameEntry* gameManager(const char* typeName) {
  if (!engine::TypeRegistry::shared().has(typeName)) {
    engine::Log::warning("{} is not part of this build; the scene stays empty", typeName);
    return nullptr;
  }
  // The scene's template may have made the manager already.
  const std::string holderName = std::string("_") + typeName;
  if (engine::SceneObject* existing = engine::SceneObject::find(holderName))
    for (engine::Component* c : existing->components())
      if (auto* entry = dynamic_cast<SceneGameEntry*>(c)) return entry;
  engine::SceneObject* holder = engine::SceneObject::create(holderName);
  auto* entry = dynamic_cast<SceneGameEntry*>(holder->addComponent(typeName));
  if (!entry) engine::Log::error("{} does not offer startGame and loadGame", typeName);
  return entry;
}

}  // namespace

void ScenesCoreGameController::start() {
  GameManager* gm = GameManager::current();
  SceneGameEntry* game = gameManager("CoreGameManager");
  if (!game) return;
  // isLoadingData is cleared by the boards that set up the next round, not here.
  if (gm->isLoadingData)
    game->loadGame();
  else
    game->startGame();
  if (!game->roundStarted()) gm->LoadSceneLevel(NSSceneType::Community);
}

void ScenesSingleGameController::start() {
  GameManager* gm = GameManager::current();
  SceneGameEntry* game = gameManager("SingleGameManager");
  if (!game) return;
  if (gm->isLoadingSingleData) {
    gm->isLoadingSingleData = false;
    game->loadGame();
  } else {
    game->startGame();
  }
  if (game->roundStarted()) return;
  // A round that cannot be set up goes back to the lobby its run was chosen in.
  const auto* run = gm->currentSingleRoundData.get();
  const NSSceneType lobby = run ? lobbyOf(run->roundType, run->gameMode) : NSSceneType::SingleCommunity;
  // The message shows on this scene for a moment: a scene load takes its toast along.
  if (NSUICanvas* ui = gm->canvas()) ui->showMessage(NSLocalize::localizeForCode(kNoRoundMessage));
  TransformExtend::callByDelay(
      &transform(), [lobby] { GameManager::current()->LoadSceneLevel(lobby); }, kNoRoundMessageSeconds);
}

NSSceneType ScenesSingleGameController::lobbyOf(SingleRoundType kind, SingleGameMode mode) {
  if (kind == SingleRoundType::Puzzle) return NSSceneType::PuzzleCommunity;
  if (mode == SingleGameMode::Activity) return NSSceneType::Community;
  return NSSceneType::SingleCommunity;
}

void ScenesSingleCommunityController::start() { GameManager::current()->playBackgroudMusic("Audio/bg3", 0.5f); }
