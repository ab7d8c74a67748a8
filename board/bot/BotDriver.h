#pragma once
// The headless player both board games' bots are built on: it finds the swaps
// that make a line on the settled board, plays one as a drag of the pointer
// through the event system, as a person would, steps the engine until the board
// has settled again and checks the settled board's invariants.
//
// `Game` is a small adapter naming the game's manager (`Manager`, `manager()`),
// its piece class (`Piece`, `kPiece` for the messages) and which pieces a drag
// may move (`movable`); BotGameDefaults gives the rest unless the game says
// otherwise. The member definitions are in BotDriverMethods.h, read only by the
// bot's own source, which instantiates the driver for its game.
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

struct BotSwap {
  CapPosition from;
  CapPosition to;
  CapDirection direction = CapDirection::UNKOWN;
};

// What every bot counts over its moves.
struct BotStats {
  long long moves = 0;    // settled moves played
  long long batches = 0;  // removal batches (first batches and combos)
  double seconds = 0;     // game time run
  int maxCombo = 0;
};

// What a game's adapter may leave out: no cell is locked (`locked`), no move ends
// with the round won and touch off (`roundWon`), a hidden piece is no fault on a
// settled board (`kShownWhenSettled`), and a swap is tried by trading the two
// pieces' colours in place (`tradeMakesLine`).
struct BotGameDefaults {
  static constexpr bool kShownWhenSettled = false;
  template <class Manager>
  static bool locked(Manager*, const std::string&) {
    return false;
  }
  template <class Manager>
  static bool roundWon(const Manager*) {
    return false;
  }
  template <class Manager, class Piece>
  static bool tradeMakesLine(Manager* gm, Piece* a, Piece* b);
};

template <class Game, class StatsT>
class BotDriver {
 public:
  using Swap = BotSwap;
  using Stats = StatsT;

  BotDriver(engine::Engine& engine, uint64_t seed) : engine_(engine), random_(seed) {}

  // Every swap of two neighbouring movable pieces after which a line stands, in
  // dictionary order (each pair once, from the piece met first).
  std::vector<Swap> legalSwaps() const { return swaps(true); }
  // Swaps of movable neighbours that make no line.
  std::vector<Swap> refusedSwaps() const { return swaps(false); }
  // The screen position of a cell's centre.
  engine::Vector2 screenOf(CapPosition cell) const;
  // Drags the pointer from the swap's first cell toward its second.
  void drag(const Swap& s) const;

  // The settled board's invariants: 60 pieces, one per cell, every key on the
  // board and matching its piece's cell, touch on, combo count 0, no line.
  bool checkSettled();
  // Whether the board is settled now (touch on and combo count 0).
  bool settled() const;

  const Stats& stats() const { return stats_; }
  const std::string& error() const { return error_; }
  // The length of the frames it runs (the fixed step stays the engine's).
  float frameSeconds() const { return step_; }
  void setFrameSeconds(float s) { step_ = s; }

 protected:
  bool fail(const std::string& why);
  std::vector<Swap> swaps(bool makingLine) const;
  // Drags the swap on a settled board; false, with what lies under the pointer, when the drag started nothing.
  bool startDrag(const Swap& s);
  // Steps the engine after a move began until touch comes back, then answers `onSettled()`; a move
  // that wins the round ends once its cascade has (touch stays off). False at the bound or when
  // touch came back while the cascade ran.
  template <class OnSettled>
  bool settleMove(int maxSteps, OnSettled onSettled);
  // One of the options, drawn from the bot's own stream.
  template <class T>
  const T& drawn(const std::vector<T>& options) {
    return options[static_cast<size_t>(random_.range(0, static_cast<int>(options.size())))];
  }

  engine::Engine& engine_;
  engine::Random random_;
  float step_ = 0.02f;
  Stats stats_;
  std::string error_;
};
