/*
 * Sets up the board's controller and ties it to its scene: waking publishes it as the current
 * instance, creates fresh match data and finds the layers and HUD parts by object name. It also
 * keeps the count of specified pieces in step with the cell map and answers which type of round is
 * in play.
 */
#include "board/CoreGameManager.h"

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapsController.h"
#include "board/CapShadow.h"
#include "board/core/GameBodyBoard.h"
#include "board/core/GameBodyCascade.h"
#include "board/core/GameBodyMemory.h"
#include "board/core/GameBodyScore.h"
#include "board/core/GameBodySwap.h"
#include "board/core/GameBodyWord.h"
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

// Has to follow the GameBody includes: an explicit instantiation emits only the members whose
// definitions are visible at this point.
template class boardcore::GameBody<CoreGameManager, Cap>;

CoreGameManager::CoreGameManager() = default;
CoreGameManager::~CoreGameManager() = default;

namespace {
// Gives an empty handle when the object is missing or lacks the component, so a scene may leave a
// layer out and users must test the handle first.
template <class T>
engine::Handle<T> findLayer(const char* name) {
  engine::SceneObject* obj = engine::SceneObject::find(name);
  return engine::Handle<T>(obj ? obj->getComponent<T>() : nullptr);
}
}  // namespace

void CoreGameManager::awake() {
  // The first controller to wake keeps the slot; a second one does not replace it.
  if (!current_) current_ = this;
  // Each wake starts with new match data, and the lists below are emptied with it so that no piece
  // or count carries over.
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
  // Only the instance that holds the slot clears it, so destroying a second controller leaves the
  // current one in place.
  if (current_.get() == this) current_.reset();
  stopCountingFixedSteps();
}

// ---------------------------------------------------------------- the cell map

void CoreGameManager::cellTaken(Cap* before, Cap* piece) {
  // An empty cell has no earlier piece to discount. When one piece replaces another, the old one
  // leaves the count before the new one enters.
  if (before) removeSpecifiedCapsDic(before);
  addSpecifiedCapsDic(piece);
}

// ---------------------------------------------------------------- services

RoundType CoreGameManager::roundType() const {
  // Until a round row is set the type reads as AnyCap, so isMemoryRound() is false then.
  return currentClassicRound ? currentClassicRound->roundType : RoundType::AnyCap;
}

bool CoreGameManager::isMemoryRound() const {
  const RoundType t = roundType();
  return t == RoundType::Memory || t == RoundType::ActivityMemory;
}

void CoreGameManager::playSoundEffect(const std::string& name) const { BoardServices::playSoundEffect(name); }
