#pragma once
// Drives a single-player run across scene loads for tests and benchmarks: run
// tables with small goals, the shell's hand-over, and a player that makes moves
// through the pointer until the round's scene is replaced by the next one.
#include <cstdint>
#include <functional>

#include "app/net/ServerEnums.h"
#include "app/records/RecordEnums.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

class SingleBot;
class SingleGameManager;

namespace singletest {

// Classic, survival and arcade rounds 1..rows at Easy (12 caps removed and 3 moves to win, 40 steps), the two
// bonus-round rows and a present-caps table of five colours, so that lines come often.
void loadRunTables(int rows);
// The shell's hand-over of a run's round, at Easy.
void handOver(int round, SingleRoundType kind, SingleGameMode mode);

// What a round left behind when the next scene took over.
struct RoundEnd {
  float score = 0;
  int moves = 0;
};

class SingleRunDriver {
 public:
  SingleRunDriver(engine::Engine& engine, float step) : engine_(engine), step_(step) {}
  // The newest manager once it has finished its fill (a bonus round: once it is set up);
  // null when none other than `previous` came within the bound. The previous round's manager
  // is held by handle: a new one may be made where the freed one was.
  SingleGameManager* waitForRound(engine::Handle<SingleGameManager> previous = {}, int maxSteps = 6000);
  // Plays moves until the round is won (true: the hand-over names the next round) or no move is
  // left or the bound is reached (false); `end` keeps the round's last score.
  bool playRound(SingleGameManager* gm, SingleBot& bot, RoundEnd& end, int maxMoves = 40);
  // The bonus round after its set-up: OK on its start board, then, once the caps have turned
  // face down, pairs of one colour turned up until the board is empty (true) or the round ends
  // otherwise or the bound is reached (false). `pairs` counts the pairs tried.
  bool playBonusRound(SingleGameManager* gm, int& pairs, int maxPairs = 60);
  double seconds() const { return seconds_; }

 private:
  bool runUntil(const std::function<bool()>& done, int maxSteps);

  engine::Engine& engine_;
  float step_;
  double seconds_ = 0;
};

}  // namespace singletest
