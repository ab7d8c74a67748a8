// What blockers and special caps ask of the board: the neighbour rule that takes
// hackers, stars and count-down blockers along with removed caps, the queued
// caps' flip, the spread cell, the shared start of a special's tap, the hit,
// the conversion of a neighbour, the bomb colours and the bubble burst.
#include <algorithm>
#include <string>

#include "board/blockers/Blockers.h"
#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "board/caps/CapEffects.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {
bool holds(const std::vector<engine::Handle<Cap>>& list, const Cap* c) {
  return std::any_of(list.begin(), list.end(), [c](const engine::Handle<Cap>& h) { return h.get() == c; });
}
}  // namespace

// ---------------------------------------------------------------- the neighbour rule

void CoreGameManager::clearSpecifiedCapsDic() {
  // The first list holds the pieces waiting to flip, the second the blockers already counted down.
  // Both must be emptied between batches, or a blocker counted once would not count again.
  willRemoveSpecifiedCaps.clear();
  removeCountSpecifiedCaps.clear();
}

// Looks at the six neighbours of a removed cap. Black specials and stars set nothing off
// themselves, so their removal does not spread through this rule. Pieces are only queued here;
// flipHackerCaps turns them over.
void CoreGameManager::checkHackerCaps(Cap* tCap) {
  if (!tCap || tCap->isSpecialBlack() || tCap->type == CapType::BlackStar) return;
  for (int d = 0; d < 6; ++d) {
    Cap* p = capByCap(tCap, static_cast<CapDirection>(d));
    if (!p) continue;
    if (p->type == CapType::BlackStar) {
      // A star goes only with a neighbour of its own colour, and is queued once even when several
      // such neighbours are removed.
      if (p->surfaceColor == tCap->surfaceColor && !holds(willRemoveSpecifiedCaps, p))
        willRemoveSpecifiedCaps.push_back(p);
    } else if (p->type == CapType::BlackHacker) {
      if (!holds(willRemoveSpecifiedCaps, p)) willRemoveSpecifiedCaps.push_back(p);
    } else if (p->isSpecialBlack()) {
      auto* blocker = dynamic_cast<Cap205*>(p);
      // A blocker touching three removed caps is still counted down once, since the first touch
      // puts it on the list.
      if (!blocker || holds(removeCountSpecifiedCaps, p)) continue;
      removeCountSpecifiedCaps.push_back(p);
      engine::Log::info("removeCountSpecifiedCaps:{} tCap:{}", p->pos.ToPosKey(), tCap->pos.ToPosKey());
      blocker->removeCount();
      // Asked after removeCount, so the blocker is queued in the same batch that makes it ready to
      // flip.
      if (blocker->isCanFlip() && !holds(willRemoveSpecifiedCaps, p)) willRemoveSpecifiedCaps.push_back(p);
    }
  }
}

void CoreGameManager::flipHackerCaps() {
  // Walks a copy, so a hit that changes the queue cannot invalidate the loop.
  const std::vector<engine::Handle<Cap>> queued = willRemoveSpecifiedCaps;
  for (const auto& h : queued)
    if (Cap* c = h.get()) hitCap(c);
}

// Collects the pieces of the given kind, then their free neighbours, and draws one of these. A
// neighbour touching two such pieces is entered twice and so is twice as likely. Returns null when
// there is no such piece or no free neighbour.
Cap* CoreGameManager::getRandomCapsForSpecialCap(CapType capType) {
  specialModeRandomCaps.clear();
  randomCapsForSpecialCaps.clear();
  saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get(); c && c->type == capType) specialModeRandomCaps.push_back(c);
  });
  if (specialModeRandomCaps.empty()) return nullptr;
  for (const auto& h : specialModeRandomCaps) {
    Cap* c = h.get();
    if (!c) continue;
    for (int d = 0; d < 6; ++d) {
      Cap* n = capByCap(c, static_cast<CapDirection>(d));
      // Only a plain colour cap without a bonus qualifies, and its cell must hold no round items.
      if (!n || n->bonusType != CapBonusType::None || !isColorCapType(n->type)) continue;
      const auto* items = saveData->currentRoundItemDic.find(n->pos.ToPosKey());
      if (items && !items->empty()) continue;
      randomCapsForSpecialCaps.push_back(n);
    }
  }
  if (randomCapsForSpecialCaps.empty()) return nullptr;
  const int i = BoardRandom::range(0, static_cast<int>(randomCapsForSpecialCaps.size()));
  return randomCapsForSpecialCaps[static_cast<size_t>(i)].get();
}

// ---------------------------------------------------------------- the specials' shared work

bool CoreGameManager::startSpecialTap(bool setUseTools) {
  // Locks touch once the tap is accepted and does not unlock it, so the caller's follow-up has to.
  // A refused tap returns before anything is changed.
  if (!touchEnable || !checkSteps()) return false;
  touchEnable = false;
  if (setUseTools) useTools = true;
  currentSelectCap.reset();
  startFlipSetComboTimesAndMoveCount(true);
  return true;
}

void CoreGameManager::hitCap(Cap* cap) {
  if (!cap) return;
  cap->state = GameCharacterState::CapFlip;
  cap->playFlipActionWithSoundAndDisplayBonus(true);
}

// Shares its list with checkHackerCaps, so a blocker already counted by the neighbour rule is not
// counted again by a special in the same batch. The result still says whether it can flip now.
bool CoreGameManager::countDownOncePerBatch(Cap* cap) {
  auto* blocker = dynamic_cast<Cap205*>(cap);
  if (!blocker) return false;
  if (!holds(removeCountSpecifiedCaps, cap)) {
    removeCountSpecifiedCaps.push_back(cap);
    blocker->removeCount();
  }
  return blocker->isCanFlip();
}

Cap* CoreGameManager::convertCapTo(Cap* oldCap, CapType kind) {
  if (!oldCap) return nullptr;
  // The new piece is opened before the old one is touched, so a failure leaves the board as it
  // was.
  Cap* next = openBoardTemplate<Cap>("Cap" + std::to_string(static_cast<int>(kind)), capsLayer());
  if (!next) {
    engine::Log::error("CoreGameManager::convertCapTo: no piece class Cap{}", static_cast<int>(kind));
    return nullptr;
  }
  next->setCapTypeAndColor(kind, static_cast<CapColor>(static_cast<int>(kind)));
  CapShadow* shadow = oldCap->capShadow.get();
  next->setCapShadow(shadow);
  if (shadow) shadow->setCap(next);
  // The shadow now belongs to the new piece; the old one must let go of it.
  oldCap->capShadow.reset();
  next->transform().setLocalPosition(oldCap->transform().localPosition());
  next->bonusType = oldCap->bonusType;
  // Must be set before addSafeDic below, which takes it as the key.
  next->pos = oldCap->pos;
  next->indexChar = oldCap->indexChar;
  // The replaced piece stops counting on the board (a converted blocker stops spreading).
  addSafeDic(next->pos, next);
  next->refreshData();
  checkLockCapItem(oldCap);
  oldCap->object().setActive(false);
  return next;
}

// ---------------------------------------------------------------- bomb colours

CapColor CoreGameManager::getBombColor() {
  if (presentCapTypes.empty()) return CapColor::Red;
  const int n = static_cast<int>(presentCapTypes.size());
  int index = BoardRandom::range(0, n);
  // Draws again just once, so a repeat is rarer but possible: with 4 colours its chance falls from
  // 1 in 4 to 1 in 16.
  if (index == lastBombIndex) index = BoardRandom::range(0, n);
  lastBombIndex = index;
  return static_cast<CapColor>(static_cast<int>(presentCapTypes[static_cast<size_t>(index)]));
}

CapType CoreGameManager::getMaxCountType() {
  CapType best = CapType::Red;
  int bestCount = 0;
  bombCountDic.forEach([&](const CapType& kind, const int& n) {
    // A strict comparison, so the kind visited first wins a tie; with no count above zero the
    // result is Red.
    if (n > bestCount) {
      bestCount = n;
      best = kind;
    }
  });
  return best;
}

// Taking out the top kind lets the same search find the runner-up, but it also changes
// bombCountDic for later calls. With one kind counted, the runner-up is Red.
CapColor CoreGameManager::getMaxCountBombColor() {
  if (bombCountDic.size() == 0) return CapColor::Red;
  const CapType first = getMaxCountType();
  bombCountDic.remove(first);
  const CapType second = getMaxCountType();
  // Draws run from 0 to 99, so a top kind of 200 or more gives Black in 49 cases of 100. Otherwise
  // the runner-up is taken in 51 cases of 100.
  if (static_cast<int>(first) >= 200 && BoardRandom::range(0, 100) > 50) return CapColor::Black;
  const CapType kind = BoardRandom::range(0, 100) <= 50 ? second : first;
  auto it = std::find(presentCapTypes.begin(), presentCapTypes.end(), kind);
  // -1 equals no index, so the next getBombColor keeps its first draw.
  lastBombIndex = it == presentCapTypes.end() ? -1 : static_cast<int>(it - presentCapTypes.begin());
  return static_cast<CapColor>(static_cast<int>(kind));
}
