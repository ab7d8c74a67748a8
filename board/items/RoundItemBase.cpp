/*
 * Carries a board item from its binding to a cell until it is cleared. LoadData sets the key and
 * kind and makes the item live, lateUpdate then passes live items to stepItem, and clearItem
 * counts, unlists and hides them. The round state's map is shared by the items, and posKey_ must
 * match the key an item is listed under, because isListed and unlist search only there. Clearing
 * does not destroy the object.
 */
#include "board/items/RoundItemBase.h"

#include <algorithm>
#include <memory>

#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"

ENGINE_REGISTER_COMPONENT(RoundItemBase);

void RoundItemBase::LoadData(const std::string& posKey, RoundItemType myRoundItemType) {
  posKey_ = posKey;
  roundItemType = myRoundItemType;
  startUpdate = true;
}

void RoundItemBase::startBlink() {
  if (engine::Image* img = icebg_.get())
    TransformExtend::runAction(&img->transform(), std::make_shared<NSBlink>(6, 2.f));
}

bool RoundItemBase::locksCell(RoundItemType t) {
  return t == RoundItemType::RoundItemLock || t == RoundItemType::RoundItemLockCap ||
         t == RoundItemType::RoundItemLockSnow || t == RoundItemType::RoundItemLockLayer3;
}

bool RoundItemBase::countsIn(RoundItemType kind, RoundType t) {
  switch (kind) {
    case RoundItemType::RoundItemIce: return t == RoundType::Ice || t == RoundType::RandomIce;
    case RoundItemType::RoundItemLock: return t == RoundType::Lock || t == RoundType::RandomLock;
    case RoundItemType::RoundItemLockCap: return t == RoundType::LockCap || t == RoundType::RandomLockCap;
    case RoundItemType::RoundItemLockLayer3: return t == RoundType::LockLayer3 || t == RoundType::RandomLockLayer3;
    // Snow has no goal of its own and ends up here, so clearing it never raises the target count.
    default: return false;
  }
}

// The text serves both as template name and as component name when the template is built, so it
// must match the registered class name exactly.
std::string RoundItemBase::className(RoundItemType kind) {
  switch (kind) {
    case RoundItemType::RoundItemIce: return "RoundItemIce";
    case RoundItemType::RoundItemLock: return "RoundItemLock";
    case RoundItemType::RoundItemLockCap: return "RoundItemLockCap";
    case RoundItemType::RoundItemLockSnow: return "RoundItemLockSnow";
    case RoundItemType::RoundItemLockLayer3: return "RoundItemLockLayer3";
    default: return {};
  }
}

CapMatchData* RoundItemBase::roundState() {
  CoreGameManager* gm = CoreGameManager::existing();
  return gm ? gm->saveData.get() : nullptr;
}

bool RoundItemBase::isListed() const {
  CapMatchData* data = roundState();
  if (!data) return false;
  const auto* items = data->currentRoundItemDic.find(posKey_);
  return items && std::find(items->begin(), items->end(), this) != items->end();
}

void RoundItemBase::unlist() {
  CapMatchData* data = roundState();
  if (!data) return;
  auto* items = data->currentRoundItemDic.find(posKey_);
  if (!items) return;
  items->erase(std::remove(items->begin(), items->end(), this), items->end());
  // An empty list may not stay behind: other code takes a key in the map to mean that the cell is
  // occupied.
  if (items->empty()) data->currentRoundItemDic.remove(posKey_);
}

// Each call in a round that counts this kind adds one to the goal, so an item should be cleared
// once. Unlisting it and ending startUpdate keep the frame step from clearing it again. Without a
// round state the item is still hidden.
void RoundItemBase::clearItem() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (gm && gm->saveData && countsIn(roundItemType, gm->roundType())) gm->saveData->currentTargetCount += 1;
  unlist();
  startUpdate = false;
  object().setActive(false);
}

void RoundItemBase::lateUpdate() {
  if (startUpdate) stepItem();
}
