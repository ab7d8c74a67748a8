/*
 * Locks touch, marks the special CapFlip and only then hands it to the board, whose removal pass
 * looks for that mark.
 */
#include "single/specials/SingleSpecialTap.h"

#include "single/SingleGameManager.h"

bool SingleSpecialCap::beginSpecialTap() {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable) return false;
  gm->touchEnable = false;
  gm->currentSelectCap.reset();
  gm->startFlipSetComboTimesAndMoveCount(false);
  return true;
}

void SingleSpecialCap::handOver(SingleCap* special) {
  if (!special) return;
  // A delayed effect may end after the manager is gone; then nothing is handed over.
  if (SingleGameManager* gm = SingleGameManager::existing()) gm->hideTouchCapAndRemoveFlipCaps(special);
}

void SingleSpecialCap::selectClick() {
  if (!beginSpecialTap()) return;
  markFired(this);
  handOver();
}
