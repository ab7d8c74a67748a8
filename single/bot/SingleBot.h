#pragma once
// A headless player of the single-player board for tests and benchmarks. It
// picks a swap that makes a line from the settled board (the choice drawn from
// its own seeded stream), plays it as a drag of the pointer through the event
// system, as a person would, steps the engine until the board has settled, and
// checks the board's invariants after every settled move. A special on the
// board is tapped now and then, and now and then the board's hint is played.
#include <cstdint>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"

namespace engine {
class Engine;
}
class SingleCap;

class SingleBot {
 public:
  struct Swap {
    CapPosition from;
    CapPosition to;
    CapDirection direction = CapDirection::UNKOWN;
  };
  struct Stats {
    long long moves = 0;    // settled moves played
    long long batches = 0;  // removals (first removals and combos)
    double seconds = 0;     // game time run
    int maxCombo = 0;
    long long specials = 0;  // specials tapped
    long long hints = 0;     // hint swaps played
  };

  SingleBot(engine::Engine& engine, uint64_t seed);

  // Every swap of two neighbouring plain caps after which a line stands, in
  // dictionary order (each pair once, from the cap met first).
  std::vector<Swap> legalSwaps() const;
  // Swaps of neighbouring plain caps that make no line.
  std::vector<Swap> refusedSwaps() const;
  engine::Vector2 screenOf(CapPosition cell) const;
  // Drags the pointer from the swap's first cell toward its second.
  void drag(const Swap& s) const;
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
  // The settled board's invariants: 60 caps, one per cell, every key on the grid
  // and equal to its cap's cell, touch on, combo 0, no line, and the snapshot of
  // the board read back giving the same board.
  bool checkSettled();
  bool settled() const;

  const Stats& stats() const { return stats_; }
  const std::string& error() const { return error_; }
  void setFrameSeconds(float s) { step_ = s; }

 private:
  bool fail(const std::string& why);
  std::vector<Swap> swaps(bool makingLine) const;
  // Steps until the board has settled after a move began; false at the bound or a failed check.
  bool settleAfterMove(int maxSteps);

  engine::Engine& engine_;
  engine::Random random_;
  float step_ = 0.02f;
  Stats stats_;
  std::string error_;
};
