// CoreGameManager's board items of a round: their creation on a cell, the fixed and random
// placement at round start, the coins of coin rounds, the item hit of a
// piece's flip and the hand-over of lock caps to a converted piece.
#include <string>
#include <vector>

#include "app/records/ClassicRound.h"
#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemKinds.h"
#include "board/PlacementTables.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSEntityFactory.h"

namespace {
// The draws a random placement makes at most: one per cell of the board and one more.
constexpr int kPlacementDraws = 61;

// Accepts text only when the whole of it is a number: "12" gives 12, but "12a" gives 0 because
// only two of its three characters were read. Empty or too large text makes stoi throw and gives 0
// too. A negative number comes through, and the placement loops then place nothing because they
// need n > 0.
int wholeOrZero(const std::string& text) {
  try {
    size_t used = 0;
    const int n = std::stoi(text, &used);
    return used == text.size() ? n : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// Every cap of the cell map in the map's order.
void collectCaps(const CapDictionary& dic, std::vector<engine::Handle<Cap>>& out) {
  out.clear();
  dic.forEach([&out](const std::string&, const engine::Handle<Cap>& h) {
    if (h.get()) out.push_back(h);
  });
}

// Empties the item map; each item it held is hidden and no longer live.
void dropItems(CapMatchData& data) {
  // The items are only hidden, not destroyed, so startUpdate has to go false as well to keep
  // lateUpdate from stepping them.
  data.currentRoundItemDic.forEach([](const std::string&, const std::vector<RoundItemBase*>& items) {
    for (RoundItemBase* item : items) {
      if (!item) continue;
      item->startUpdate = false;
      item->object().setActive(false);
    }
  });
  data.currentRoundItemDic.clear();
}

RoundItemType randomItemKind(RoundType t) {
  switch (t) {
    case RoundType::RandomIce: return RoundItemType::RoundItemIce;
    case RoundType::RandomLock: return RoundItemType::RoundItemLock;
    case RoundType::RandomLockCap: return RoundItemType::RoundItemLockCap;
    case RoundType::RandomLockLayer3: return RoundItemType::RoundItemLockLayer3;
    default: return RoundItemType::None;
  }
}
}  // namespace

// Opens the item's template, places it and lists it in the round state. An unknown kind or a
// template that does not open gives null and leaves the map untouched. Whether the cell already
// holds an item is not checked here; callers that want one item per cell test the map first.
RoundItemBase* CoreGameManager::createRoundItem(RoundItemType roundItemType, CapPosition capPos) {
  const std::string className = RoundItemBase::className(roundItemType);
  if (className.empty()) return nullptr;
  engine::SceneObject* layer = roundItemType == RoundItemType::RoundItemIce
                                   ? (iceController ? &iceController->object() : nullptr)
                                   : (lockController ? &lockController->object() : nullptr);
  auto* item = openBoardTemplate<RoundItemBase>(className, layer);
  if (!item) {
    engine::Log::error("CoreGameManager::createRoundItem: no item class {}", className);
    return nullptr;
  }
  // A lock cap follows a piece, so the cell must be filled before the item is made. Its pos is set
  // to the same cell, so the first stepItem sees no move and does not list the item again.
  if (auto* lockCap = dynamic_cast<RoundItemLockCap*>(item)) {
    if (Cap* cap = capAt(capPos)) {
      lockCap->pos = capPos;
      lockCap->onCap = cap;
    } else {
      engine::Log::error("lock cap not found");
    }
  }
  item->transform().setLocalPosition(glPositionByCapPosition(capPos));
  const std::string key = capPos.ToPosKey();
  // The item gets the same key under which it is listed next; isListed and unlist look only under
  // that key.
  item->LoadData(key, roundItemType);
  // A cell may hold several items, so an existing list is extended rather than replaced.
  if (auto* items = saveData->currentRoundItemDic.find(key))
    items->push_back(item);
  else
    saveData->currentRoundItemDic.add(key, {item});
  return item;
}

// Places the fixed items of the round's table. A path that is empty or "0" means that the round
// has no table, and the items on the board then stay as they are.
void CoreGameManager::addSpecifiedPositions() {
  if (!currentClassicRound || currentClassicRound->specifiedPositionsPath == "0" ||
      currentClassicRound->specifiedPositionsPath.empty())
    return;
  std::vector<std::shared_ptr<SpecifiedPositions>> rows;
  try {
    rows = NSEntityFactory::createByName<SpecifiedPositions>(currentClassicRound->specifiedPositionsPath);
  } catch (const std::exception& e) {
    engine::Log::error("CoreGameManager::addSpecifiedPositions: round {}: the table {} cannot be read: {}",
                       saveData->round, currentClassicRound->specifiedPositionsPath, e.what());
    return;
  }
  // Comes after the table has been read, so a failed read keeps the present items.
  dropItems(*saveData);
  for (const auto& row : rows) {
    if (!row) continue;
    const CapPosition cell(row->posX, row->posY);
    if (!cell.isOnBoard()) {
      engine::Log::error("CoreGameManager::addSpecifiedPositions: round {}: cell {} is not on the board",
                         saveData->round, cell.ToPosKey());
      continue;
    }
    createRoundItem(row->roundItemType, cell);
  }
}

// Scatters as many items as reachParameter1 asks for, in rounds whose type has a random kind;
// other rounds leave the board and the map alone.
void CoreGameManager::addRandomSpecifiedPositions() {
  const RoundItemType kind = randomItemKind(roundType());
  if (kind == RoundItemType::None) return;
  // The fixed table's items leave the board with the map, so none is left on a cell it no longer locks.
  dropItems(*saveData);
  collectCaps(saveData->capDic, letterCaps);
  if (letterCaps.empty()) return;
  int n = wholeOrZero(saveData->reachParameter1);
  for (int draw = 0; draw < kPlacementDraws && n > 0; ++draw) {
    Cap* cap = letterCaps[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(letterCaps.size())))].get();
    // A cell that already holds an item costs a draw but not a unit of n. Each new item enters the
    // map at once, so this test also keeps two random items off one cell.
    if (!cap || saveData->currentRoundItemDic.containsKey(cap->pos.ToPosKey())) continue;
    if (createRoundItem(kind, cap->pos)) --n;
  }
  if (n > 0)
    engine::Log::warning("CoreGameManager::addRandomSpecifiedPositions: round {}: {} items of the goal were not placed",
                         saveData->round, n);
}

// Gives out the coins in two passes. The first draws at random among coloured pieces without a
// bonus; the second walks the list in order and may also overwrite some other bonuses. With 20
// coins wanted and 18 placed by the draws, the second pass turns the first 2 fitting pieces into
// coins.
void CoreGameManager::addCoins() {
  collectCaps(saveData->capDic, letterCaps);
  if (letterCaps.empty()) return;
  int n = wholeOrZero(saveData->reachParameter1);
  for (int draw = 0; draw < kPlacementDraws && n > 0; ++draw) {
    Cap* cap = letterCaps[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(letterCaps.size())))].get();
    if (!cap || cap->bonusType != CapBonusType::None || !isColorCapType(cap->type)) continue;
    cap->bonusType = CapBonusType::Coin;
    cap->setupBonus();
    --n;
  }
  // Coin is not in this set, so a piece that got a coin in the first pass is not counted again.
  // Bonuses not named here are kept.
  auto replaceable = [](CapBonusType b) {
    return b == CapBonusType::None || b == CapBonusType::X2 || b == CapBonusType::X3 || b == CapBonusType::X5 ||
           b == CapBonusType::Star;
  };
  for (size_t i = 0; i < letterCaps.size() && n > 0; ++i) {
    Cap* cap = letterCaps[i].get();
    if (!cap || !replaceable(cap->bonusType) || !isColorCapType(cap->type)) continue;
    cap->stopChildStarAnimations();
    cap->bonusType = CapBonusType::Coin;
    cap->setupBonus();
    --n;
  }
}

// Only notes the hit on each item of the cell. The items look at their count later in stepItem, so
// nothing is cleared while this list is being walked, and two hits before that look add up to 2.
void CoreGameManager::checkRoundTarget(CapPosition pos) {
  if (auto* items = saveData->currentRoundItemDic.find(pos.ToPosKey()))
    for (RoundItemBase* item : *items)
      if (item) item->count += 1;
}

// Here aCap is the piece that was converted, still carrying the position of its cell, while capAt
// must already give the new piece. Without the hand-over the lock cap would keep following aCap.
void CoreGameManager::checkLockCapItem(Cap* aCap) {
  if (!aCap || !saveData->checkRoundItem(aCap->pos.ToPosKey(), RoundItemType::RoundItemLockCap)) return;
  if (!lockController) return;
  Cap* now = capAt(aCap->pos);
  for (auto* item : lockController->object().getComponentsInChildren<RoundItemLockCap>(true))
    if (item->onCap.get() == aCap) item->onCap = now;
}
