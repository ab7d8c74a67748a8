/*
 * Draws 32-bit numbers from a two-word state and shapes them into integers, floats and points.
 * Each draw advances the state, so results depend on the seed and on the number and order of
 * earlier calls.
 */
#include "engine/core/Random.h"

#include <cstdlib>

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
  // splitmix advances `seed` through its reference, so the words differ and cannot both be zero, a
  // state xorshift would never leave.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

uint32_t Random::next() {
  // xorshift128+
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales the draw by its high bits: for range(10, 16), a draw of 0x80000000 times 6, shifted by
  // 32, is 3, giving 13.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

// 24 bits fit a float exactly.
float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
  // Points outside the sphere are redrawn, so the number of draws used varies.
  for (;;) {
    Vector3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{range(-1.f, 1.f), range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}

Random& Random::shared() {
  static Random r([] {
    const char* s = std::getenv("GAME_SEED");
    return s ? std::strtoull(s, nullptr, 10) : 1ULL;
  }());
  return r;
}

}  // namespace engine
