// The steps the board calls in the neighbouring rules of the single-player
// game that belong to the puzzle characters and the HUD.
#include "single/SingleGameManager.h"

void SingleGameManager::setupPuzzleLayer() {}
