#pragma once
// The round rows the board reads: a chapter (ClassicRoundBig) names the table
// its rounds (ClassicRound) come from. Both are the shell's configuration records.
#include "app/records/ClassicRound.h"
#include "app/records/RoundChapters.h"
