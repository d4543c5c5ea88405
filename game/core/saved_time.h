// The saved moment of the last daily-reward claim ("sysString") and the clock arithmetic behind it.
// The text is the signed decimal of a 64-bit value: bit 63 set marks a local time, bit 62 clear,
// bits 0-61 hold the moment in UTC as 100-ns ticks since 0001-01-01 00:00:00 (a UTC count below zero
// is stored plus 2^62). So the text of every value the game writes starts with a minus sign.
// Depends on the C library's time-zone rules (TZ) and on saved_keys.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/saved_keys.h"

namespace game {

/// 100-ns ticks since 0001-01-01 00:00:00 of the proleptic Gregorian calendar, on the UTC clock or
/// on the device's wall clock as each name says.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;
inline constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

struct CivilTime {
  int year, month, day, hour, minute, second;
  bool operator==(const CivilTime&) const = default;
};

Ticks ticksFromCivil(const CivilTime& t);
/// The calendar fields of a tick count (sub-second ticks dropped).
CivilTime civilFromTicks(Ticks ticks);

Ticks utcNow();
Ticks localNow();
/// Wall-clock ticks of a UTC moment in the device's time zone.
Ticks localFromUtc(Ticks utc);
/// The UTC moment of a wall-clock time; a time repeated or skipped by a clock change resolves as the
/// C library resolves it.
Ticks utcFromLocal(Ticks local);

/// The 64-bit form of a local wall-clock time.
int64_t localTimeBinary(Ticks local);
/// The local wall-clock time held by a 64-bit form, on this device's clock; nothing when the value
/// is no moment between years 1 and 9999.
std::optional<Ticks> localTimeFromBinary(int64_t binary);

/// "sysString" text of a local wall-clock time.
std::string encodeSysString(Ticks local);
/// Local wall-clock time held by "sysString" text; nothing for text that is not such a value.
std::optional<Ticks> decodeSysString(std::string_view text);

/// The last claim as local wall-clock time: now when none is stored, and now (with a warning) when the
/// stored text cannot be read, so a damaged value never stops the menu.
Ticks loadClaimTime(PreferenceStore& store = engine::prefs());
void saveClaimTime(Ticks local, PreferenceStore& store = engine::prefs());

}  // namespace game
