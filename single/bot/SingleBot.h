#pragma once
// A headless player of the single-player board for tests and benchmarks, on
// the shared bot driver. It picks a swap that makes a line from the settled
// board (the choice drawn from its own seeded stream), plays it as a drag of
// the pointer, steps the engine until the board has settled, and checks the
// board's invariants after every settled move. A special on the board is
// tapped now and then, and now and then the board's hint is played.
#include <cstdint>
#include <vector>

#include "board/bot/BotDriver.h"
#include "board/CapPosition.h"

struct SingleBotGame;

struct SingleBotStats : BotStats {
  long long specials = 0;  // specials tapped
  long long hints = 0;     // hint swaps played
};

extern template class BotDriver<SingleBotGame, SingleBotStats>;

class SingleBot : public BotDriver<SingleBotGame, SingleBotStats> {
 public:
  SingleBot(engine::Engine& engine, uint64_t seed);

  // Plays one swap and steps until the board has settled again; false, with the
  // reason in error(), when it did not settle within the bound or a check failed.
  bool play(const Swap& s, int maxSteps = 20000);
  // Taps the cap in `cell` through the pointer and steps until the board has settled.
  bool tap(CapPosition cell, int maxSteps = 20000);
  // The cells of the specials on the board, in dictionary order.
  std::vector<CapPosition> specials() const;
  // The hint of the board's last count as a swap, when it is one and its caps still stand there.
  bool hintSwap(Swap& out) const;
  // Taps a special (one time in two while one stands), else plays the hint swap (one time
  // in four) or a legal swap; false when no move is left or play failed.
  bool playOne(int maxSteps = 20000);
  // The driver's settled board, and the snapshot of the board read back giving the same board.
  bool checkSettled();

 private:
  // Steps until the board has settled after a move began; false at the bound or a failed check.
  bool settleAfterMove(int maxSteps);
};
