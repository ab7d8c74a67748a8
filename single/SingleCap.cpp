/*
 * Supplies what the shared cap body leaves to this board: creation through the manager, the tap
 * passed to puzzle characters and the bonus sound, plus the one instantiation of that body which
 * the header declares extern.
 */
#include "single/SingleCap.h"

#include "board/core/BonusBadges.h"
#include "board/core/CapBodyMethods.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SinglePet.h"

template class boardcore::CapBody<SingleCap, SingleCapShadow, SingleGameManager>;

SingleCap* SingleCap::openPiece(SingleGameManager& gm, const std::string& className) { return gm.openCap(className); }

void SingleCap::tellPetsOfTap(SingleGameManager& gm) {
  if (gm.isPuzzleRound()) gm.tellPetsOn(pos);
}

// An earlier selection is dropped too, so a drag ending afterwards finds no cap to move.
void SingleCap200::selectClick() {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable) return;
  gm->currentSelectCap.reset();
  gm->playSoundEffect("Audio/wrong");
}

const char* SingleCap::bonusSound(CapBonusType b) { return boardcore::bonusSoundOf(b, "Audio/bonus5", ""); }
