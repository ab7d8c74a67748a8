/*
 * Links the controller to its scene and offers small services to the rest of the board. awake
 * publishes it as current_, gives it new round data and finds its layers and HUD pieces; onDestroy
 * withdraws it. A failed set-up leaves its message in setupError_, which roundStarted reads.
 */
#include "single/SingleGameManager.h"

#include "board/BoardServices.h"
#include "board/core/GameBodyBoard.h"
#include "board/core/GameBodyCascade.h"
#include "board/core/GameBodyMemory.h"
#include "board/core/GameBodyScore.h"
#include "board/core/GameBodySwap.h"
#include "board/core/GameBodyWord.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleCap.h"
#include "single/SingleCapsController.h"
#include "single/SingleCapShadow.h"
#include "single/SingleHud.h"
#include "single/SingleLayers.h"
#include "single/SinglePet.h"

#include "app/records/SingleRound.h"

ENGINE_REGISTER_COMPONENT(SingleGameManager);
ENGINE_REGISTER_COMPONENT(SingleShadowsController);
ENGINE_REGISTER_COMPONENT(SingleWillRemovedCapsController);
ENGINE_REGISTER_COMPONENT(SingleLettersController);
ENGINE_REGISTER_COMPONENT(SingleRocketCapsController);

template class boardcore::GameBody<SingleGameManager, SingleCap>;

SingleGameManager::SingleGameManager() = default;
SingleGameManager::~SingleGameManager() = default;

namespace {
// The object of that name in the controller's own scene: while a scene loads again, the
// new scene's objects wake before the old ones go.
template <class T>
engine::Handle<T> findLayer(const char* name, int sceneId) {
  // The first match ends the search: in each root of the given scene the root's own name is tried,
  // then a lookup below it.
  for (engine::SceneObject* root : engine::Engine::current().roots()) {
    if (root->sceneId() != sceneId) continue;
    if (root->name() == name) return engine::Handle<T>(root->getComponent<T>());
    if (engine::Transform* t = root->transform().find(name)) return engine::Handle<T>(t->object().getComponent<T>());
  }
  // Reached only when no root of that scene matched; this lookup is not limited to the scene, and
  // finding nothing gives an empty handle.
  engine::SceneObject* obj = engine::SceneObject::find(name);
  return engine::Handle<T>(obj ? obj->getComponent<T>() : nullptr);
}
}  // namespace

void SingleGameManager::awake() {
  // The controller of the newest scene: the one of a scene being replaced goes right after.
  current_ = this;
  // New data starts at round 1 with score 0 and no caps, so nothing carries over from an earlier
  // controller.
  saveData = std::make_shared<SingleCapMatchData>();
  const int scene = object().sceneId();
  capsController = findLayer<SingleCapsController>("SingleCapsController", scene);
  shadowsController = findLayer<SingleShadowsController>("SingleShadowsController", scene);
  willRemovedCapsController = findLayer<SingleWillRemovedCapsController>("SingleWillRemovedCapsController", scene);
  // The name here is a path through nested objects, unlike the single names of the other layers.
  lettersController =
      findLayer<SingleLettersController>("SingleLetters/SingleLettersHolder/SingleLettersController", scene);
  rocketCapsController = findLayer<SingleRocketCapsController>("SingleRocketCapsController", scene);
  progressBar = findLayer<SingleProgressBar>("SingleProgressBar", scene);
  singleTimeText = findLayer<SingleTimeText>("SingleTimeText", scene);
  singleStepsBar = findLayer<SingleStepsBar>("SingleStepsBar", scene);
  btnSingleHint = findLayer<BtnSingleHint>("BtnSingleHint", scene);
}

void SingleGameManager::onDestroy() {
  // A newer controller may already have put itself in current_ during a scene change, and the old
  // one must not clear it.
  if (current_.get() == this) current_.reset();
  stopCountingFixedSteps();
}

// ---------------------------------------------------------------- services

SingleRoundType SingleGameManager::rowType() const {
  // Without a row the kind is Undefined, so isMemoryRound and isPuzzleRound are both false until
  // one is read.
  return currentSingleRound ? currentSingleRound->roundType : SingleRoundType::Undefined;
}

void SingleGameManager::playSoundEffect(const std::string& name) const {
  // An empty name means silence, so the "" that SingleCap::bonusSound gives for no bonus can be
  // passed straight in.
  if (!name.empty()) BoardServices::playSoundEffect(name);
}

void SingleGameManager::tellPetsOn(CapPosition cell) {
  // Characters are matched by the cell of the cap they stand on, so two on the same cap are both
  // told; one whose handle or cap is empty is skipped.
  for (auto& h : saveData->pets)
    if (SinglePet* pet = h.get())
      if (SingleCap* on = pet->onCap.get(); on && CapPositionEqual(on->pos, cell)) pet->tappedByplayer();
}

void SingleGameManager::failSetup(const std::string& message) {
  // The message must not be empty, because roundStarted takes an empty setupError_ for success. A
  // later failure replaces an earlier message.
  setupError_ = message;
  engine::Log::error("SingleGameManager: {}", message);
}
