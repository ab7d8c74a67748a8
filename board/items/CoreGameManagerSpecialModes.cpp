// CoreGameManager's hardening of the board after every settled move: the round's special
// mode (an item more at a free cell, or every item of a kind wandering to a
// free neighbour) and the spread of the blockers that stand on the board.
#include <algorithm>
#include <string>
#include <vector>

#include "app/records/ClassicRound.h"
#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {
// The shared draw below which the blockers other than the hacker spread.
constexpr int kSpreadChance = 30;

// A type without an entry counts as 0, so callers need no separate test for a missing key.
int blockerCount(const CapMatchData& data, CapType t) {
  const int* n = data.currentSpecifiedCapsDic.find(t);
  return n ? *n : 0;
}

bool holdsKey(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

// Draws one coloured piece from the cells that hold no item, or gives null when there is none. The
// list is built anew on each call, so an item placed a moment ago already rules out its cell.
Cap* CoreGameManager::getSpecialModeRandomCaps() {
  specialModeRandomCaps.clear();
  saveData->capDic.forEach([this](const std::string& key, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    if (c && isColorCapType(c->type) && !saveData->currentRoundItemDic.containsKey(key))
      specialModeRandomCaps.push_back(c);
  });
  if (specialModeRandomCaps.empty()) return nullptr;
  const int i = BoardRandom::range(0, static_cast<int>(specialModeRandomCaps.size()));
  return specialModeRandomCaps[static_cast<size_t>(i)].get();
}

void CoreGameManager::addSpecialMode(RoundItemType type) {
  if (Cap* cap = getSpecialModeRandomCaps()) createRoundItem(type, cap->pos);
}

// Plans all moves first and carries them out afterwards, because removing and creating items
// changes the map that the planning loop walks. The key list starts with the cells that hold an
// item of whatever kind and grows by each chosen target.
void CoreGameManager::changeSpecialMode(RoundItemType type) {
  changeSpecialModeHasKeys.clear();
  if (saveData->currentRoundItemDic.empty()) return;
  for (const auto& e : saveData->currentRoundItemDic.entries()) changeSpecialModeHasKeys.push_back(e.key);
  willRemoveCapPositions.clear();
  willAddCapPositions.clear();
  for (const auto& e : saveData->currentRoundItemDic.entries()) {
    const bool holdsKind = std::any_of(e.value.begin(), e.value.end(),
                                       [type](const RoundItemBase* i) { return i && i->roundItemType == type; });
    if (!holdsKind) continue;
    const engine::Handle<Cap>* held = saveData->capDic.find(e.key);
    Cap* cap = held ? held->get() : nullptr;
    if (!cap) continue;
    std::vector<Cap*> free;
    for (int d = 0; d < 6; ++d) {
      Cap* n = capByCap(cap, static_cast<CapDirection>(d));
      if (n && n != cap && isColorCapType(n->type) && !holdsKey(changeSpecialModeHasKeys, n->pos.ToPosKey()))
        free.push_back(n);
    }
    // An item with no free neighbour stays where it is.
    if (free.empty()) continue;
    Cap* to = free[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(free.size())))];
    willRemoveCapPositions.push_back(cap->pos);
    willAddCapPositions.push_back(to->pos);
    // Keeps two items from choosing one target. If items at A and B both border the free cell C
    // and A takes it, B must find another cell or stay. The cells being left also remain in the
    // list, so no item moves into a cell vacated in the same pass.
    changeSpecialModeHasKeys.push_back(to->pos.ToPosKey());
  }
  for (const CapPosition& from : willRemoveCapPositions) {
    RoundItemBase* item = saveData->getRoundItem(from.ToPosKey(), type);
    if (!item) {
      engine::Log::error("roundItemBase is null");
      continue;
    }
    // A move is made by retiring the old item here and creating another at the target. Items of
    // other kinds on the same cell are not touched.
    item->unlist();
    item->startUpdate = false;
    item->object().setActive(false);
  }
  for (const CapPosition& to : willAddCapPositions) createRoundItem(type, to);
}

// Lets the blockers on the board spread, at most one step for each blocker type per call. One draw
// from 0 to 99 is shared by all types but BlackHacker, so they spread together or not at all: 29
// spreads, 30 does not. BlackHacker spreads whatever the draw.
void CoreGameManager::checkSpecifiedCapsDic() {
  // Drawn before the test for an empty map, so a call takes this number from BoardRandom even when
  // there are no blockers.
  const int d = BoardRandom::range(0, 100);
  const bool spreads = d < kSpreadChance;
  CapMatchData& data = *saveData;
  if (data.currentSpecifiedCapsDic.empty()) return;
  if (blockerCount(data, CapType::BlackHacker) > 0) {
    if (Cap* cap = getRandomCapsForSpecialCap(CapType::BlackHacker))
      replaceCapWithType(cap, CapType::BlackHacker, CapColor::BlackHacker);
  }
  if (spreads && blockerCount(data, CapType::Grey2Grey) > 0) {
    Cap* cap = getRandomCapsForSpecialCap(CapType::Grey2Grey);
    // Only a piece with y of 2 or more is converted; a lower one ends this blocker's turn without
    // a second pick.
    if (cap && cap->pos.y >= 2) replaceCapWithType(cap, CapType::Grey2Grey, CapColor::Grey2Grey);
  }
  if (spreads && blockerCount(data, CapType::Black2Black) > 0) {
    // The new piece is a plain Black one, not another Black2Black, so the pieces it makes do not
    // add to the spreading type.
    if (Cap* cap = getRandomCapsForSpecialCap(CapType::Black2Black))
      replaceCapWithType(cap, CapType::Black, CapColor::Black);
  }
  if (!spreads) return;
  // These blockers put an item on a free cell instead of converting a piece. Several may act in
  // one call, and each picks its cell after the one before has placed its item.
  if (blockerCount(data, CapType::Black2Lock) > 0) addSpecialMode(RoundItemType::RoundItemLock);
  if (blockerCount(data, CapType::Black2LockCap) > 0) addSpecialMode(RoundItemType::RoundItemLockCap);
  if (blockerCount(data, CapType::Black2LockLayer3) > 0) addSpecialMode(RoundItemType::RoundItemLockLayer3);
  if (blockerCount(data, CapType::Black2LockSnow) > 0) addSpecialMode(RoundItemType::RoundItemLockSnow);
}

// Ends the special mode for modes 1 to 5 by destroying the listed items, whatever their kind.
// Other modes, or no current round, leave the board alone.
void CoreGameManager::removeSpecialMode() {
  if (!currentClassicRound) return;
  const int mode = static_cast<int>(currentClassicRound->specialMode);
  if (mode < 1 || mode > 5) return;
  for (auto& e : saveData->currentRoundItemDic.entries()) {
    for (RoundItemBase* item : e.value)
      if (item) engine::SceneObject::destroy(&item->object());
  }
  // The map holds plain pointers, so it must be emptied together with the destroyed items.
  saveData->currentRoundItemDic.clear();
}
