#pragma once
// One sample round played to its end by the headless bot, for the sweep over
// all round types (test and benchmark): the round's end, its moves and its
// simulated and wall seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "board/bot/BoardBot.h"

namespace boardtest {

struct SweepResult {
  bool ok = false;
  std::string error;
  BoardBot::RoundEnd end = BoardBot::RoundEnd::None;
  int roundType = -1;
  long long moves = 0;
  int star = -1;  // the stars of a win
  double simulatedSeconds = 0;
  double wallSeconds = 0;
};

// One sample round of every round type: 100 to 136, 140, 141 and the two activities' first rounds.
const std::vector<int>& sweepRounds();
// Plays the round from its start to its end board; memory rounds alternate the bot's recall by seed.
SweepResult playSweepRound(int round, uint64_t seed);
const char* endName(BoardBot::RoundEnd end);

// A round of the built-in chapters played from its start to its end board as a player without
// diamonds plays it: no steps bought, continue at the no-move question while a swap is left.
SweepResult playChapterRound(int round, uint64_t seed, BoardBot::Policy policy);

}  // namespace boardtest
