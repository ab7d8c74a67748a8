#pragma once
// The HUD pieces of the single-game scene (single/hud/): the goal bar, the
// countdown label with its clock, the steps and moves-left labels, the score,
// the round label and the hint button.
#include "single/hud/BtnSingleHint.h"
#include "single/hud/SingleCountLabels.h"
#include "single/hud/SingleGameLevelText.h"
#include "single/hud/SingleProgressBar.h"
#include "single/hud/SingleScoreText.h"
#include "single/hud/SingleTimeText.h"
