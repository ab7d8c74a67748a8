#include "board/CoreGameManager.h"

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapsController.h"
#include "board/CapShadow.h"
#include "board/core/BoardGeometry.h"
#include "board/core/CellMap.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/hud/ProgressBar.h"
#include "board/items/UseItemController.h"
#include "board/PresentCaps.h"
#include "board/RoundRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

#include "app/records/ConsumeItems.h"

ENGINE_REGISTER_COMPONENT(CoreGameManager);

engine::Handle<CoreGameManager> CoreGameManager::current_;

CoreGameManager::CoreGameManager() = default;
CoreGameManager::~CoreGameManager() = default;

CoreGameManager* CoreGameManager::current() {
  if (CoreGameManager* gm = current_.get()) return gm;
  engine::SceneObject* obj = engine::SceneObject::find(OBJ_NAME);
  CoreGameManager* gm = obj ? obj->getComponent<CoreGameManager>() : nullptr;
  if (!gm) {
    if (!obj) obj = engine::SceneObject::create(OBJ_NAME);
    gm = obj->addComponent<CoreGameManager>();
  }
  current_ = gm;
  return gm;
}

CoreGameManager* CoreGameManager::existing() { return current_.get(); }

namespace {
template <class T>
engine::Handle<T> findLayer(const char* name) {
  engine::SceneObject* obj = engine::SceneObject::find(name);
  return engine::Handle<T>(obj ? obj->getComponent<T>() : nullptr);
}
}  // namespace

void CoreGameManager::awake() {
  if (!current_) current_ = this;
  saveData = std::make_shared<CapMatchData>();
  removeCountSpecifiedCaps.clear();
  presentCapTypes.clear();
  defineMatch.clear();
  bombCountDic.clear();
  capsController = findLayer<CapsController>("CapsController");
  iceController = findLayer<IceController>("IceController");
  shadowsController = findLayer<ShadowsController>("ShadowsController");
  lockController = findLayer<LockController>("LockController");
  useItemController = findLayer<UseItemController>("UseItemController");
  willRemovedCapsController = findLayer<WillRemovedCapsController>("WillRemovedCapsController");
  lettersController = findLayer<LettersController>("LettersController");
  targetController = findLayer<TargetController>("TargetController");
  itemsController = findLayer<ItemsController>("ItemsController");
  progressBar = findLayer<ProgressBar>("ProgressBar");
  activityTimeText = findLayer<ActivityTimeText>("ActivityTimeText");
  if (activityTimeText) activityTimeText->object().setActive(false);
  btnHint = engine::SceneObject::find("BtnHint");
  stepsText = findLayer<StepsText>("StepsText");
  rocketCapsController = findLayer<RocketCapsController>("RocketCapsController");
}

void CoreGameManager::onDestroy() {
  if (current_.get() == this) current_.reset();
  if (fixedStepHook_ && engine::Engine::exists()) engine::Engine::current().removeHook(fixedStepHook_);
  fixedStepHook_ = 0;
}

// ---------------------------------------------------------------- geometry

engine::Vector3 CoreGameManager::glPositionByCapPosition(CapPosition pos) const {
  return boardcore::GridMetrics{capSize, capsOriginPosition}.positionOf(pos);
}

CapPosition CoreGameManager::getCapPositionByGLPosition(engine::Vector2 gl) const {
  return boardcore::GridMetrics{capSize, capsOriginPosition}.cellAt(gl);
}

CapPosition CoreGameManager::neighbourPosition(CapPosition p, CapDirection d) {
  return boardcore::neighbourPosition(p, d);
}

Cap* CoreGameManager::capByCap(const Cap* oneCap, CapDirection direction, const CapDictionary& capsDic) const {
  if (!oneCap) return nullptr;
  return boardcore::pieceAt(capsDic, neighbourPosition(oneCap->pos, direction));
}

Cap* CoreGameManager::capByCap(const Cap* oneCap, CapDirection direction) const {
  return capByCap(oneCap, direction, saveData->capDic);
}

CapDirection CoreGameManager::twoCapsDirection(const Cap* a, const Cap* b) const {
  return boardcore::directionBetween(a, b, [this](CapPosition cell) { return capAt(cell); });
}

float CoreGameManager::getAngleByDir(CapDirection d) { return boardcore::angleOfDirection(d); }

// ---------------------------------------------------------------- the cell dictionary

// A piece that comes into the cell map is counted once; one that only moves (a swap,
// a fall) is not counted again, and one replaced in its cell stops counting.
void CoreGameManager::addSafeDic(CapPosition pos, Cap* oneCap) {
  const engine::Handle<Cap>* held = saveData->capDic.find(pos.ToPosKey());
  Cap* before = held ? held->get() : nullptr;
  if (before == oneCap) return;
  putInDic(pos, oneCap);
  if (before) removeSpecifiedCapsDic(before);
  addSpecifiedCapsDic(oneCap);
}

void CoreGameManager::putInDic(CapPosition pos, Cap* oneCap) {
  boardcore::putInCell(saveData->capDic, _lock, pos, oneCap);
}

void CoreGameManager::removeSafeDic(CapPosition pos) { boardcore::removeCell(saveData->capDic, _lock, pos); }

void CoreGameManager::changeCapPos(CapPosition pos, Cap* oneCap) {
  if (!oneCap) return;
  boardcore::leaveCell(saveData->capDic, _lock, pos, oneCap);
  putInDic(pos, oneCap);
}

Cap* CoreGameManager::capAt(CapPosition pos) const { return boardcore::pieceAt(saveData->capDic, pos); }

// ---------------------------------------------------------------- services

engine::SceneObject* CoreGameManager::capsLayer() const { return capsController ? &capsController->object() : nullptr; }
engine::SceneObject* CoreGameManager::shadowsLayer() const {
  return shadowsController ? &shadowsController->object() : nullptr;
}
engine::SceneObject* CoreGameManager::willRemovedLayer() const {
  return willRemovedCapsController ? &willRemovedCapsController->object() : nullptr;
}

RoundType CoreGameManager::roundType() const {
  return currentClassicRound ? currentClassicRound->roundType : RoundType::AnyCap;
}

bool CoreGameManager::isMemoryRound() const {
  const RoundType t = roundType();
  return t == RoundType::Memory || t == RoundType::ActivityMemory;
}

void CoreGameManager::playSoundEffect(const std::string& name) const { BoardServices::playSoundEffect(name); }
