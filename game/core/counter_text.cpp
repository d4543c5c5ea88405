/*
 * Formats labels through twoDigits, which keeps a minus sign outside the padding: counterText(-5,
 * 10) gives "-05/10".
 */
#include "game/core/counter_text.h"

#include <spdlog/fmt/fmt.h>

#include <cstdint>

namespace game {

std::string twoDigits(int value) {
  int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};  // -INT_MIN fits only in 64 bits
  return fmt::format("{}{:02}", value < 0 ? "-" : "", magnitude);
}

std::string counterText(int count, int target) { return twoDigits(count) + "/" + twoDigits(target); }

// Seconds are not carried into minutes: clockText(1, 75) gives "01:75".
std::string clockText(int minutes, int seconds) { return twoDigits(minutes) + ":" + twoDigits(seconds); }

}  // namespace game
