/*
 * Keeps both streams and the last seed in one static object built on first use; draws made before
 * any call to seed() start from seed 1.
 */
#include "board/BoardRandom.h"

namespace {
struct Streams {
  uint64_t seed = 1;
  engine::Random logic{1};
  engine::Random effects{1 ^ 0x5DEECE66DULL};
};
Streams& streams() {
  static Streams s;
  return s;
}
}  // namespace

void BoardRandom::seed(uint64_t seed) {
  auto& s = streams();
  s.seed = seed;
  s.logic.reseed(seed);
  s.effects.reseed(seed ^ 0x5DEECE66DULL);
}

uint64_t BoardRandom::currentSeed() { return streams().seed; }
engine::Random& BoardRandom::logic() { return streams().logic; }
engine::Random& BoardRandom::effects() { return streams().effects; }
