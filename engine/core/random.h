// A seedable random source with game-engine semantics: integer ranges exclude the top, float ranges
// include both ends, `value()` is in [0, 1]. The engine keeps one global source (seeded by --seed).
// Depends on mathx.h.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/mathx.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : rng_(seed) {}
  void seed(uint64_t s) { rng_.seed(s); }
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float value();
  /// Uniform direction scaled by a length in [0, 1].
  Vec3 insideUnitSphere();

  /// The engine-wide source.
  static Random& global();

 private:
  std::mt19937_64 rng_;
};

}  // namespace engine
