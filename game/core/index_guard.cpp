/*
 * Keeps integers from the preference store usable, by clamping an index to its table or a sum to
 * the int range.
 */
#include "game/core/index_guard.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"

namespace game {

int guardIndex(int value, size_t tableSize, std::string_view what) {
  ENGINE_ASSERT(tableSize > 0, "guardIndex on an empty table");
  int last = static_cast<int>(std::min<size_t>(tableSize - 1, INT_MAX));
  // With 4 entries last is 3, so 7 becomes 3 and -2 becomes 0.
  int guarded = std::clamp(value, 0, last);
  if (guarded != value)
    engine::logWarning("PREFS: saved {} index {} is outside 0..{}; using {}", what, value, last, guarded);
  return guarded;
}

int cappedSum(int have, int add) {
  // Widened before adding, so INT_MAX + 1 is clamped instead of overflowing.
  long long sum = static_cast<long long>(have) + add;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace game
