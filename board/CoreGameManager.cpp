#include "board/CoreGameManager.h"

#include <cmath>

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapsController.h"
#include "board/CapShadow.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/hud/ProgressBar.h"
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
  const int ox = static_cast<int>(std::floor(capsOriginPosition.x));
  const int oy = static_cast<int>(std::floor(capsOriginPosition.y));
  const int px = ox + capSize * pos.x + capSize / 2;
  const int py = oy + (capSize * pos.y) / 2 + capSize / 2;
  return {static_cast<float>(px), static_cast<float>(py), 0.f};
}

CapPosition CoreGameManager::getCapPositionByGLPosition(engine::Vector2 gl) const {
  const float dx = gl.x - capsOriginPosition.x;
  const float dy = gl.y - capsOriginPosition.y;
  if (dx < 0.f || dy < 0.f) return {-1, -1};
  const int x = static_cast<int>(std::floor(dx)) / capSize;
  const int d = static_cast<int>(dy);
  const int y = (x % 2 == 0) ? 2 * ((d - capSize / 2) / capSize) + 1 : 2 * (d / capSize);
  return {x, y};
}

CapPosition CoreGameManager::neighbourPosition(CapPosition p, CapDirection d) {
  switch (d) {
    case CapDirection::SE: return {p.x + 1, p.y - 1};
    case CapDirection::S: return {p.x, p.y - 2};
    case CapDirection::SW: return {p.x - 1, p.y - 1};
    case CapDirection::NW: return {p.x - 1, p.y + 1};
    case CapDirection::N: return {p.x, p.y + 2};
    case CapDirection::NE: return {p.x + 1, p.y + 1};
    default: return {-1, -1};
  }
}

Cap* CoreGameManager::capByCap(const Cap* oneCap, CapDirection direction, const CapDictionary& capsDic) const {
  if (!oneCap) return nullptr;
  const engine::Handle<Cap>* h = capsDic.find(neighbourPosition(oneCap->pos, direction).ToPosKey());
  return h ? h->get() : nullptr;
}

Cap* CoreGameManager::capByCap(const Cap* oneCap, CapDirection direction) const {
  return capByCap(oneCap, direction, saveData->capDic);
}

CapDirection CoreGameManager::twoCapsDirection(const Cap* a, const Cap* b) const {
  static constexpr CapDirection order[] = {CapDirection::SE, CapDirection::S, CapDirection::SW,
                                           CapDirection::NW, CapDirection::N, CapDirection::NE};
  for (CapDirection d : order) {
    Cap* n = capByCap(a, d);
    if (n && n == b) return d;
  }
  return CapDirection::UNKOWN;
}

float CoreGameManager::getAngleByDir(CapDirection d) {
  switch (d) {
    case CapDirection::SE: return 60.f;
    case CapDirection::S: return 0.f;
    case CapDirection::SW: return -60.f;
    case CapDirection::NW: return -120.f;
    case CapDirection::N: return 180.f;
    case CapDirection::NE: return 120.f;
    default: return 0.f;
  }
}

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
  const std::string key = pos.ToPosKey();
  CapDictionary& dic = saveData->capDic;
  if (engine::Handle<Cap>* existing = dic.find(key)) {
    *existing = oneCap;
  } else {
    std::lock_guard<std::mutex> guard(_lock);
    dic.add(key, oneCap);
  }
}

void CoreGameManager::removeSafeDic(CapPosition pos) {
  const std::string key = pos.ToPosKey();
  CapDictionary& dic = saveData->capDic;
  if (!dic.containsKey(key)) return;
  std::lock_guard<std::mutex> guard(_lock);
  dic.remove(key);
}

void CoreGameManager::changeCapPos(CapPosition pos, Cap* oneCap) {
  if (!oneCap) return;
  const std::string oldKey = oneCap->pos.ToPosKey();
  CapDictionary& dic = saveData->capDic;
  if (engine::Handle<Cap>* held = dic.find(oldKey); held && held->get() == oneCap) {
    std::lock_guard<std::mutex> guard(_lock);
    dic.remove(oldKey);
  }
  oneCap->pos = pos;
  putInDic(pos, oneCap);
}

Cap* CoreGameManager::capAt(CapPosition pos) const {
  const engine::Handle<Cap>* h = saveData->capDic.find(pos.ToPosKey());
  return h ? h->get() : nullptr;
}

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
