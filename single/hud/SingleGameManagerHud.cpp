// The controller's calls into its HUD: the goal bar's refresh and the clock bonus.
#include "single/hud/SingleProgressBar.h"
#include "single/hud/SingleTimeText.h"
#include "single/SingleGameManager.h"

void SingleGameManager::refreshProgressBar() {
  if (SingleProgressBar* bar = progressBar.get()) bar->setValue(static_cast<float>(goalProgress()));
}

void SingleGameManager::addCountTime(int seconds) {
  if (SingleTimeText* clock = singleTimeText.get()) clock->addCountTime(seconds);
}
