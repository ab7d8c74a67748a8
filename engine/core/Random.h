#pragma once
// Seeded random streams. Every source of chance in the game draws from a
// stream, so a run is repeatable from its seeds. The draws are computed here
// (not by the standard library's distributions) to be identical everywhere.
#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  uint32_t next();
  // Integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  // Float in [0, 1].
  float value();
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();

  // The stream used where no other is given; seeded from the setting GAME_SEED or 1.
  static Random& shared();

 private:
  uint64_t state_[2]{};
};

}  // namespace engine
