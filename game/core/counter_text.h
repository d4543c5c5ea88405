// Counter labels: kills and head shots ("05/10"), the mission clock ("01:05") and percentages, each
// number shown as the custom numeric format "00" shows it. Depends on the standard library only.
#pragma once

#include <string>

namespace game {

/// At least two digits, zero-padded; a negative number keeps its minus sign before the digits
/// (5 → "05", 123 → "123", -5 → "-05").
std::string twoDigits(int value);
/// "{00:00}/{01:00}": a count and its target, "05/10".
std::string counterText(int count, int target);
/// "{00:00}:{01:00}": minutes and seconds, "01:05".
std::string clockText(int minutes, int seconds);

}  // namespace game
