#pragma once
// The two random streams of the board game: one for the board's logic (which
// kinds, colours, bonuses, cells), one for cosmetic effects (sparkle delays,
// fly-off paths). Keeping them apart means that a seed gives the same board
// whether or not anything is drawn, headless or in the window.
#include <cstdint>

#include "engine/core/Random.h"

class BoardRandom {
 public:
  // Both streams restart from `seed` (the cosmetic one from a value derived from it).
  static void seed(uint64_t seed);
  static uint64_t currentSeed();
  static engine::Random& logic();
  static engine::Random& effects();

  // Integer in [min, maxExclusive) from the logic stream.
  static int range(int min, int maxExclusive) { return logic().range(min, maxExclusive); }
};
