/*
 * Draws everything from one 64-bit Mersenne Twister, so results depend on the seed and the order
 * of calls.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // This distribution includes both ends, hence hi - 1: range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(rng_);
}

float Random::range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  return lo + (hi - lo) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 are reachable.
  return static_cast<float>(rng_() >> 40) / static_cast<float>((1u << 24) - 1);
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    // Rejecting points outside the sphere keeps the rest uniform by volume; about 52% of tries
    // pass.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Random& Random::global() {
  static Random r;
  return r;
}

}  // namespace engine
