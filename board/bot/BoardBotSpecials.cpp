// The bot's special caps: finding them, tapping them through the pointer at a
// drawn phase of their turning, and the checks that blockers and specials keep
// their rules over a whole round.
#include <string>

#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

// Returns cells and not caps, so the list holds no pointers. A cap may leave its cell afterwards,
// which is why tapSpecial looks again before it clicks.
std::vector<CapPosition> BoardBot::specialCells() const {
  std::vector<CapPosition> out;
  CoreGameManager::current()->saveData->capDic.forEach([&out](const std::string&, const engine::Handle<Cap>& h) {
    if (const Cap* c = h.get(); c && isSpecialCapType(c->type)) out.push_back(c->pos);
  });
  return out;
}

// Keeps a handle and a plain pointer for each special. The handle tells later whether the cap
// still lives; the pointer is only compared with the tapped cap, so it may outlive its object.
BoardBot::SpecialsSeen BoardBot::specialsNow() const {
  SpecialsSeen out;
  CoreGameManager::current()->saveData->capDic.forEach([&out](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get(); c && isSpecialCapType(c->type)) out.emplace_back(engine::Handle<Cap>(c), c);
  });
  return out;
}

bool BoardBot::tapSpecial(CapPosition cell) {
  CoreGameManager* gm = CoreGameManager::current();
  // The moment of the tap chooses the gun's and the rocket's direction.
  const int phase = random_.range(0, 25);
  // Waits 0 to 24 frames, at the default 0.02 s at most 0.48 s, and stops early if the board
  // starts moving by itself.
  for (int i = 0; i < phase && settled(); ++i) {
    engine_.step(step_);
    stats_.seconds += step_;
  }
  if (!settled()) return fail("the board left its settled state while the bot waited to tap");
  // Looked up only after the wait, since the frames just run may have changed what stands in the
  // cell.
  Cap* special = gm->capAt(cell);
  if (!special || !isSpecialCapType(special->type)) return fail("no special cap stands at " + cell.ToPosKey());
  engine::EventSystem::shared().click(screenOf(cell));
  if (gm->touchEnable) return fail("the tap on the special at " + cell.ToPosKey() + " started nothing");
  return true;
}

bool BoardBot::playTap(CapPosition cell, int maxSteps) {
  CoreGameManager* gm = CoreGameManager::current();
  // Both must be read before the tap: afterwards the cell may be empty, and the tapped cap could
  // not be told from one that vanished wrongly.
  const auto before = specialsNow();
  const Cap* tapped = gm->capAt(cell);
  if (!tapSpecial(cell)) return false;
  for (int i = 0; i < maxSteps; ++i) {
    engine_.step(step_);
    stats_.seconds += step_;
    if (!checkLineGroups()) return false;
    // Touch stays off after a win, so waiting for it would run to the bound. The settled-board
    // checks are skipped on this way out.
    if (gm->roundWon && gm->saveData->comboTimes == 0) break;
    if (gm->touchEnable) {
      // One idle frame more: a grey that reached the bottom starts its own removal in it.
      engine_.step(step_);
      stats_.seconds += step_;
      // If the extra frame set something going, the loop waits for touch once more and checks only
      // the board that comes after.
      if (!gm->touchEnable) continue;
      ++stats_.moves;
      return checkSettled() && checkPieces(before, tapped) && checkGreys();
    }
  }
  if (gm->roundWon) return true;
  return fail("the board did not come back within " + std::to_string(maxSteps) + " steps of a special's tap");
}

bool BoardBot::checkGreys() {
  CoreGameManager* gm = CoreGameManager::current();
  // Rows 0 and 1 both count as the bottom; a grey at y = 2 passes.
  for (const auto& e : gm->saveData->capDic.entries())
    if (const Cap* c = e.value.get(); c && c->isSpecialGrey() && c->pos.y < 2)
      return fail("a grey stays in the bottom cell " + e.key + " on an idle board");
  return true;
}

bool BoardBot::checkLineGroups() {
  CoreGameManager* gm = CoreGameManager::current();
  // The flag carries the finding out of the callback, whose own return ends only one group's
  // visit.
  bool ok = true;
  gm->allCategoryArr.forEach([&](const int& tag, const std::vector<engine::Handle<Cap>>& group) {
    if (tag == -100) return;  // the queued blockers' own group
    for (const auto& h : group)
      if (const Cap* c = h.get(); c && !isColorCapType(c->type)) ok = false;
  });
  return ok || fail("a blocker or a special stands in a line group");
}

bool BoardBot::checkPieces(const SpecialsSeen& specialsBefore, const Cap* tapped) {
  CoreGameManager* gm = CoreGameManager::current();
  for (const auto& e : gm->saveData->capDic.entries()) {
    const Cap* c = e.value.get();
    if (!c) continue;
    // The count may be anything from 0 up to getCount(), both ends included.
    if (const auto* b = dynamic_cast<const Cap205*>(c); b && (b->count < 0 || b->count > b->getCount()))
      return fail("the count-down blocker at " + e.key + " shows " + std::to_string(b->count));
  }
  // A special may have moved since the move began; it only has to be alive and found at its
  // present position. With tapped null no special is excused.
  for (const auto& [h, raw] : specialsBefore) {
    if (raw == tapped) continue;
    const Cap* c = h.get();
    if (!c) return fail("a special cap left the board without its own tap");
    if (gm->capAt(c->pos) != c)
      return fail("the special cap " + std::to_string(static_cast<int>(c->type)) + " that stood at " +
                  c->pos.ToPosKey() + " is no longer on the board, and it was not tapped");
  }
  return checkBlockerCounts();
}
