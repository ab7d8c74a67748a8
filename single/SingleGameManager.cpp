#include "single/SingleGameManager.h"

#include "board/BoardServices.h"
#include "board/core/BoardGeometry.h"
#include "board/core/CascadeTiming.h"
#include "board/core/CellMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "single/SingleCap.h"
#include "single/SingleCapsController.h"
#include "single/SingleHud.h"
#include "single/SingleLayers.h"
#include "single/SinglePet.h"

#include "app/records/SingleRound.h"

ENGINE_REGISTER_COMPONENT(SingleGameManager);
ENGINE_REGISTER_COMPONENT(SingleShadowsController);
ENGINE_REGISTER_COMPONENT(SingleWillRemovedCapsController);
ENGINE_REGISTER_COMPONENT(SingleLettersController);
ENGINE_REGISTER_COMPONENT(SingleRocketCapsController);

engine::Handle<SingleGameManager> SingleGameManager::current_;

SingleGameManager::SingleGameManager() = default;
SingleGameManager::~SingleGameManager() = default;

SingleGameManager* SingleGameManager::current() {
  if (SingleGameManager* gm = current_.get()) return gm;
  engine::SceneObject* obj = engine::SceneObject::find(OBJ_NAME);
  SingleGameManager* gm = obj ? obj->getComponent<SingleGameManager>() : nullptr;
  if (!gm) {
    if (!obj) obj = engine::SceneObject::create(OBJ_NAME);
    gm = obj->addComponent<SingleGameManager>();
  }
  current_ = gm;
  return gm;
}

SingleGameManager* SingleGameManager::existing() { return current_.get(); }

namespace {
// The object of that name in the controller's own scene: while a scene loads again, the
// new scene's objects wake before the old ones go.
template <class T>
engine::Handle<T> findLayer(const char* name, int sceneId) {
  for (engine::SceneObject* root : engine::Engine::current().roots()) {
    if (root->sceneId() != sceneId) continue;
    if (root->name() == name) return engine::Handle<T>(root->getComponent<T>());
    if (engine::Transform* t = root->transform().find(name)) return engine::Handle<T>(t->object().getComponent<T>());
  }
  engine::SceneObject* obj = engine::SceneObject::find(name);
  return engine::Handle<T>(obj ? obj->getComponent<T>() : nullptr);
}
}  // namespace

void SingleGameManager::awake() {
  // The controller of the newest scene: the one of a scene being replaced goes right after.
  current_ = this;
  saveData = std::make_shared<SingleCapMatchData>();
  const int scene = object().sceneId();
  capsController = findLayer<SingleCapsController>("SingleCapsController", scene);
  shadowsController = findLayer<SingleShadowsController>("SingleShadowsController", scene);
  willRemovedCapsController = findLayer<SingleWillRemovedCapsController>("SingleWillRemovedCapsController", scene);
  lettersController =
      findLayer<SingleLettersController>("SingleLetters/SingleLettersHolder/SingleLettersController", scene);
  rocketCapsController = findLayer<SingleRocketCapsController>("SingleRocketCapsController", scene);
  progressBar = findLayer<SingleProgressBar>("SingleProgressBar", scene);
  singleTimeText = findLayer<SingleTimeText>("SingleTimeText", scene);
  singleStepsBar = findLayer<SingleStepsBar>("SingleStepsBar", scene);
  btnSingleHint = findLayer<BtnSingleHint>("BtnSingleHint", scene);
}

void SingleGameManager::onDestroy() {
  if (current_.get() == this) current_.reset();
  boardcore::stopCountingFixedSteps(fixedStepHook_);
  fixedStepHook_ = 0;
}

// ---------------------------------------------------------------- grid

engine::Vector3 SingleGameManager::glPositionByCapPosition(CapPosition capPos) const {
  return boardcore::GridMetrics{capSize, capsOriginPosition}.positionOf(capPos);
}

CapPosition SingleGameManager::getCapPositionByGLPosition(engine::Vector2 glPosition) const {
  return boardcore::GridMetrics{capSize, capsOriginPosition}.cellAt(glPosition);
}

SingleCap* SingleGameManager::capByCap(const SingleCap* oneCap, CapDirection direction,
                                       const SingleCapDictionary& capsDic) const {
  if (!oneCap) return nullptr;
  return boardcore::pieceAt(capsDic, boardcore::neighbourPosition(oneCap->pos, direction));
}

SingleCap* SingleGameManager::capByCap(const SingleCap* oneCap, CapDirection direction) const {
  return capByCap(oneCap, direction, saveData->capDic);
}

CapDirection SingleGameManager::twoCapsDirection(const SingleCap* aCap, const SingleCap* bCap) const {
  return boardcore::directionBetween(aCap, bCap, [this](CapPosition cell) { return capAt(cell); });
}

float SingleGameManager::getAngleByDir(CapDirection direction) { return boardcore::angleOfDirection(direction); }

// ---------------------------------------------------------------- the cell dictionary

void SingleGameManager::addSafeDic(CapPosition pos, SingleCap* oneCap) {
  boardcore::putInCell(saveData->capDic, _lock, pos, oneCap);
}

void SingleGameManager::removeSafeDic(CapPosition pos) { boardcore::removeCell(saveData->capDic, _lock, pos); }

void SingleGameManager::changeCapPos(CapPosition pos, SingleCap* oneCap) {
  if (!oneCap) return;
  boardcore::leaveCell(saveData->capDic, _lock, pos, oneCap);
  addSafeDic(pos, oneCap);
}

SingleCap* SingleGameManager::capAt(CapPosition pos) const { return boardcore::pieceAt(saveData->capDic, pos); }

std::vector<SingleCap*> SingleGameManager::capsByState(GameCharacterState state) const {
  std::vector<SingleCap*> out;
  saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
    if (SingleCap* c = h.get(); c && c->state == state) out.push_back(c);
  });
  return out;
}

// ---------------------------------------------------------------- services

SingleRoundType SingleGameManager::rowType() const {
  return currentSingleRound ? currentSingleRound->roundType : SingleRoundType::Undefined;
}

void SingleGameManager::playSoundEffect(const std::string& name) const {
  if (!name.empty()) BoardServices::playSoundEffect(name);
}

void SingleGameManager::tellPetsOn(CapPosition cell) {
  for (auto& h : saveData->pets)
    if (SinglePet* pet = h.get())
      if (SingleCap* on = pet->onCap.get(); on && CapPositionEqual(on->pos, cell)) pet->tappedByplayer();
}

engine::SceneObject* SingleGameManager::capsLayer() const {
  return capsController ? &capsController->object() : nullptr;
}
engine::SceneObject* SingleGameManager::shadowsLayer() const {
  return shadowsController ? &shadowsController->object() : nullptr;
}
engine::SceneObject* SingleGameManager::willRemovedLayer() const {
  return willRemovedCapsController ? &willRemovedCapsController->object() : nullptr;
}

engine::Task SingleGameManager::waitFixedSeconds(float seconds, bool exceed) {
  if (!fixedStepHook_)
    fixedStepHook_ =
        boardcore::countFixedSteps(engine::Handle<SingleGameManager>(this), &SingleGameManager::fixedStepCount_);
  return boardcore::waitFixedSteps(&fixedStepCount_, seconds, exceed);
}

void SingleGameManager::failSetup(const std::string& message) {
  setupError_ = message;
  engine::Log::error("SingleGameManager: {}", message);
}
