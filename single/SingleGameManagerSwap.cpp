// The single-player game's own steps of the swap (the swap is the shared body's,
// board/core/GameBodySwap.h): at the swap's end a cap with a bonus shows its stars
// again; a touched cap's lines flip as a move of their own.
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

void SingleGameManager::onSwapCapPosEnd(SingleCap* oneCap, SingleCap* otherCap) {
  for (SingleCap* c : {oneCap, otherCap}) {
    if (!c) continue;
    if (c->bonusType != CapBonusType::None) c->resumeChildStarAnimations();
    c->state = GameCharacterState::CapIdle;
  }
}

void SingleGameManager::checkSameCap(SingleCap* touchcap) {
  touchEnable = false;
  currentSelectCap.reset();
  startFlipSetComboTimesAndMoveCount(false);
  std::vector<SingleCap*> lines =
      touchcap ? findhSameCapsByTargetCap(touchcap, saveData->capDic) : std::vector<SingleCap*>{};
  if (!lines.empty())
    flipWillRemovedCaps(lines);
  else
    touchEnable = !roundEnded();
}
