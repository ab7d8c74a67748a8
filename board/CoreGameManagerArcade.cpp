// CoreGameManager's arcade activity: a match round against the clock instead of steps. The
// clock starts when the fill ends; its time-up ends the round at once when no
// move is running, else the goal test at the end of the move ends it.
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"

void CoreGameManager::startActivityArcade() {
  if (activityTimeText) activityTimeText->startCountTime();
}

void CoreGameManager::doActivityArcadeRoundTimeup() {
  if (activityTimeText) activityTimeText->stopCountTime();
  if (touchEnable) realTimeupActivityArcadeRound();
}

void CoreGameManager::realTimeupActivityArcadeRound() {
  if (activityEnded) return;
  activityEnded = true;
  touchEnable = false;
  openRoundBoard("BoardActivityArcadeRoundTimeup", false);
  startTask(removeRoundCapsIE());
}
