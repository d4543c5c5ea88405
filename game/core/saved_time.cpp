// Tick arithmetic on std::chrono's calendar; time-zone offsets from localtime_r.
#include "game/core/saved_time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/core/log.h"

namespace game {
namespace {

using namespace std::chrono;

constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
constexpr uint64_t kUtcKindBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcKindBit - 1;
constexpr Ticks kTicksCeiling = Ticks{1} << 62;
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;
constexpr sys_days kFirstDay = sys_days{year{1} / January / 1};

using TickDuration = duration<int64_t, std::ratio<1, kTicksPerSecond>>;

// Rounds toward minus infinity, so moments before 1970 or year 1 fall in the right second and day.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Ticks offsetAt(Ticks utc) { return localFromUtc(utc) - utc; }

std::optional<Ticks> validMoment(Ticks ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

}  // namespace

Ticks ticksFromCivil(const CivilTime& t) {
  int64_t days = (sys_days{year{t.year} / t.month / t.day} - kFirstDay).count();
  return (((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second) * kTicksPerSecond;
}

CivilTime civilFromTicks(Ticks ticks) {
  int64_t seconds = floorDiv(ticks, kTicksPerSecond);
  int64_t dayCount = floorDiv(seconds, 86'400);
  int secondOfDay = static_cast<int>(seconds - dayCount * 86'400);
  year_month_day date{kFirstDay + days{dayCount}};
  return {int(date.year()),    int(unsigned(date.month())), int(unsigned(date.day())),
          secondOfDay / 3600, secondOfDay / 60 % 60,       secondOfDay % 60};
}

Ticks utcNow() {
  return kUnixEpochTicks + duration_cast<TickDuration>(system_clock::now().time_since_epoch()).count();
}

Ticks localNow() { return localFromUtc(utcNow()); }

Ticks localFromUtc(Ticks utc) {
  std::time_t seconds = floorDiv(utc - kUnixEpochTicks, kTicksPerSecond);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return utc;  // beyond the C library's calendar: no offset known
  return utc + Ticks{local.tm_gmtoff} * kTicksPerSecond;
}

// The offset in force at the local time read as UTC is right except near a clock change; a second
// look from the first guess settles it.
Ticks utcFromLocal(Ticks local) { return local - offsetAt(local - offsetAt(local)); }

int64_t localTimeBinary(Ticks local) {
  Ticks utc = utcFromLocal(local);
  Ticks stored = utc < 0 ? utc + kTicksCeiling : utc;
  return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalKindBit);
}

std::optional<Ticks> localTimeFromBinary(int64_t binary) {
  uint64_t bits = static_cast<uint64_t>(binary);
  Ticks ticks = static_cast<Ticks>(bits & kTicksMask);
  if ((bits & kLocalKindBit) == 0) {
    // Not written by this game, but readable: a UTC moment, or a wall-clock time with no zone.
    if ((bits & kUtcKindBit) == 0) return validMoment(ticks);
    return validMoment(ticks) ? validMoment(localFromUtc(ticks)) : std::nullopt;
  }
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;  // a UTC count below zero
  return validMoment(ticks + offsetAt(std::clamp(ticks, Ticks{0}, kMaxTicks)));
}

std::string encodeSysString(Ticks local) { return std::to_string(localTimeBinary(local)); }

std::optional<Ticks> decodeSysString(std::string_view text) {
  int64_t binary = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, binary);
  if (error != std::errc() || stop != end) return std::nullopt;
  return localTimeFromBinary(binary);
}

Ticks loadClaimTime(PreferenceStore& store) {
  Ticks now = localNow();
  std::string text = keys::sysString.getOr(encodeSysString(now), store);
  if (std::optional<Ticks> saved = decodeSysString(text)) return *saved;
  engine::logWarning("PREFS: the saved claim time \"{}\" is unreadable; using the current time", text);
  return now;
}

void saveClaimTime(Ticks local, PreferenceStore& store) { keys::sysString.set(encodeSysString(local), store); }

}  // namespace game
