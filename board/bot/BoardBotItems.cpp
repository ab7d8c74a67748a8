// The bot's watch over the board items: the item map's shape, the lock caps on
// their pieces, the books of cleared and created items, and the refused drag
// off a locked cell.
#include <algorithm>
#include <set>
#include <string>

#include "app/records/ClassicRound.h"
#include "board/BoardLayers.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemKinds.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {
std::vector<RoundItemBase*> allItems(CoreGameManager* gm) {
  std::vector<RoundItemBase*> out;
  for (engine::Component* layer : {static_cast<engine::Component*>(gm->iceController.get()),
                                   static_cast<engine::Component*>(gm->lockController.get())}) {
    if (!layer) continue;
    for (RoundItemBase* i : layer->object().getComponentsInChildren<RoundItemBase>(true)) out.push_back(i);
  }
  return out;
}

// Whether an item that is no longer live was cleared by the game (not moved by a special mode).
bool wasCleared(RoundItemBase* item) {
  if (auto* layer3 = dynamic_cast<RoundItemLockLayer3*>(item)) return layer3->number >= 4;
  if (auto* lockCap = dynamic_cast<RoundItemLockCap*>(item)) {
    Cap* cap = lockCap->onCap.get();
    return !cap || cap->state == GameCharacterState::CapFallOff;
  }
  return item->count >= 1;
}
}  // namespace

bool BoardBot::checkItems() {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& data = *gm->saveData;
  std::set<const RoundItemBase*> listed;
  for (const auto& e : data.currentRoundItemDic.entries()) {
    if (e.value.empty()) return fail("the item map keeps the empty key " + e.key);
    for (const RoundItemBase* i : e.value) {
      if (!i) return fail("the item map holds a gone item under " + e.key);
      if (i->posKey_ != e.key) return fail("an item of " + i->posKey_ + " is listed under " + e.key);
      if (!i->startUpdate) return fail("a cleared item is still listed under " + e.key);
      if (!listed.insert(i).second) return fail("an item is listed twice under " + e.key);
    }
  }
  for (RoundItemBase* i : allItems(gm)) {
    if (!i->startUpdate) continue;
    if (!listed.count(i)) return fail("a live item of " + i->posKey_ + " is not listed");
    if (auto* lockCap = dynamic_cast<RoundItemLockCap*>(i)) {
      const Cap* cap = lockCap->onCap.get();
      if (cap && (cap->pos != lockCap->pos || cap->pos.ToPosKey() != i->posKey_))
        return fail("a lock cap lies at " + i->posKey_ + ", its piece at " + cap->pos.ToPosKey());
      if (cap && gm->capAt(cap->pos) != cap) return fail("a lock cap rides a piece that left " + i->posKey_);
    }
  }
  return true;
}

BoardBot::ItemChanges BoardBot::itemChanges() {
  CoreGameManager* gm = CoreGameManager::current();
  const RoundType t = gm->roundType();
  ItemChanges out;
  std::set<const RoundItemBase*> known;
  for (const ItemSeen& s : itemsSeen_) {
    RoundItemBase* i = s.item.get();
    if (!i) continue;
    known.insert(i);
    if (!i->startUpdate && wasCleared(i) && RoundItemBase::countsIn(s.kind, t)) ++out.clearedCounting;
  }
  itemsSeen_.clear();
  for (RoundItemBase* i : allItems(gm)) {
    if (!i->startUpdate) continue;
    if (itemsNoted_ && !known.count(i)) out.created[i->roundItemType] += 1;
    itemsSeen_.push_back({engine::Handle<RoundItemBase>(i), i->roundItemType});
  }
  itemsNoted_ = true;
  return out;
}

bool BoardBot::tryLockedDrag() {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& data = *gm->saveData;
  for (const auto& e : data.capDic.entries()) {
    Cap* a = e.value.get();
    if (!a || !data.checkRoundItem(e.key)) continue;
    for (int d = 0; d < 6; ++d) {
      Cap* b = gm->capByCap(a, static_cast<CapDirection>(d));
      if (!b || !isColorCapType(b->type)) continue;
      const int moves = data.currentMoveCount;
      // From the locked cell, and onto it.
      drag({a->pos, b->pos, static_cast<CapDirection>(d)});
      drag({b->pos, a->pos, static_cast<CapDirection>((d + 3) % 6)});
      for (int i = 0; i < 30; ++i) {
        engine_.step(step_);
        stats_.seconds += step_;
      }
      if (gm->capAt(a->pos) != a || gm->capAt(b->pos) != b || data.currentMoveCount != moves)
        return fail("a drag moved the piece of the locked cell " + e.key);
      gm->currentSelectCap.reset();
      return true;
    }
  }
  return true;
}

bool BoardBot::checkModeItems(const ItemChanges& changes) {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& data = *gm->saveData;
  if (!gm->currentClassicRound) return true;
  const SpecialMode mode = gm->currentClassicRound->specialMode;
  RoundItemType kind = RoundItemType::None;
  if (mode == SpecialMode::RandomCreateRoundItemLock) kind = RoundItemType::RoundItemLock;
  if (mode == SpecialMode::RandomCreateRoundItemLockCap) kind = RoundItemType::RoundItemLockCap;
  if (kind == RoundItemType::None) return true;
  for (CapType t : {CapType::Black2Lock, CapType::Black2LockCap, CapType::Black2LockLayer3, CapType::Black2LockSnow})
    if (const int* n = data.currentSpecifiedCapsDic.find(t); n && *n > 0) return true;
  auto it = changes.created.find(kind);
  const int came = it == changes.created.end() ? 0 : it->second;
  if (came == 1) return true;
  bool freeCell = false;
  data.capDic.forEach([&](const std::string& key, const engine::Handle<Cap>& h) {
    if (h.get() && isColorCapType(h->type) && !data.currentRoundItemDic.containsKey(key)) freeCell = true;
  });
  if (came == 0 && !freeCell) return true;
  return fail("the special mode added " + std::to_string(came) + " items in one move");
}

bool BoardBot::lockedDragDue() {
  const CapMatchData& data = *CoreGameManager::current()->saveData;
  bool locked = false;
  data.currentRoundItemDic.forEach(
      [&](const std::string& key, const std::vector<RoundItemBase*>&) { locked = locked || data.checkRoundItem(key); });
  return locked && random_.range(0, 8) == 0;
}
