// The saved claim time: the tick calendar, the "sysString" text against known values in fixed time
// zones, reading on a device in another zone, and unreadable text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log_capture.h"
#include "game/core/saved_time.h"

using namespace game;

namespace game {
// The tests convert between calendar times, tick counts and the saved text, switching the process
// time zone so that the results don't depend on the machine running them. Local ticks are encoded
// under one zone and decoded under the same or another one, then compared with fixed texts or
// instants. The last two tests go through a preference store instead. This printer shows a
// CivilTime in failure messages; GoogleTest finds it by argument-dependent lookup, so it has to
// stay in the type's own namespace.
void PrintTo(const CivilTime& t, std::ostream* os) {
  *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second;
}
}  // namespace game

namespace {

// These are POSIX rules, which need no zone database. The sign is reversed from everyday use:
// -5:30 means 5 h 30 min ahead of UTC, and EST5 means 5 h behind it.
constexpr const char* kUtc = "UTC0";
constexpr const char* kIndia = "<+0530>-5:30";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// Switches the C library's time zone for one test and restores the previous one.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // An empty optional records that TZ was not set, so the destructor unsets it instead of
    // storing an empty text.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    use(zone);
  }
  ~ScopedTimeZone() {
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
  void use(const char* zone) {
    setenv("TZ", zone, 1);
    // Changing the variable alone is not enough; tzset makes the C library read it again.
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(SavedTimeTest, TickCalendar) {
  // A tick is 100 ns, counted from the start of year 1. The 1970 row is 719,162 days * 86,400 s *
  // 10,000,000 ticks.
  const std::pair<CivilTime, Ticks> cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000},
      {{2024, 1, 1, 0, 0, 0}, 638'396'640'000'000'000},
      {{2024, 2, 29, 13, 45, 30}, 638'448'111'300'000'000},
      {{9999, 12, 31, 23, 59, 59}, kMaxTicks - (kTicksPerSecond - 1)},
  };
  for (const auto& [civil, ticks] : cases) {
    EXPECT_EQ(ticksFromCivil(civil), ticks) << civil.year;
    // Adding one tick less than a second must still give the same second, so the fraction is
    // dropped, not rounded. In the last row the sum is exactly kMaxTicks.
    EXPECT_EQ(civilFromTicks(ticks + kTicksPerSecond - 1), civil) << civil.year;
  }
}

TEST(SavedTimeTest, TextOfKnownMomentsAndBack) {
  struct Case {
    const char* zone;
    CivilTime local;
    const char* text;
  };
  // In the last row local midnight is 198,000,000,000 ticks before the first UTC tick. Adding 2^62
  // gives 4611685820427387904, and setting bit 63 turns that into the negative number shown.
  const Case cases[] = {
      {kUtc, {2024, 1, 1, 0, 0, 0}, "-8584975396854775808"},    // 638396640000000000 - 2^63
      {kIndia, {2024, 1, 1, 5, 30, 0}, "-8584975396854775808"},  // the same instant
      {kNewYork, {2024, 7, 1, 8, 0, 0}, "-8584817716854775808"}, // summer time, 12:00 UTC
      {kUtc, {1, 1, 1, 0, 0, 0}, "-9223372036854775808"},        // the first tick: bit 63 alone
      {kIndia, {1, 1, 1, 0, 0, 0}, "-4611686216427387904"},      // UTC count below zero, plus 2^62
  };
  ScopedTimeZone zone(kUtc);
  for (const Case& c : cases) {
    zone.use(c.zone);
    Ticks local = ticksFromCivil(c.local);
    EXPECT_EQ(encodeSysString(local), c.text) << c.zone;
    EXPECT_EQ(decodeSysString(c.text), local) << c.zone;
  }
}

TEST(SavedTimeTest, ReadingConvertsToTheReadingDevicesClock) {
  ScopedTimeZone zone(kIndia);
  // The extra 1,234,567 ticks are a part of a second that must survive the trip. 05:30 in India is
  // 00:00 UTC, which is 19:00 of the day before in New York.
  std::string text = encodeSysString(ticksFromCivil({2024, 1, 1, 5, 30, 0}) + 1234567);
  zone.use(kNewYork);
  EXPECT_EQ(decodeSysString(text), ticksFromCivil({2023, 12, 31, 19, 0, 0}) + 1234567);
}

TEST(SavedTimeTest, TextThatIsNoMomentDecodesToNothing) {
  ScopedTimeZone zone(kUtc);
  const char* cases[] = {
      "",      "abc", "-", "12 ", " -5", "+5", "1e9",
      "99999999999999999999",  // beyond 64 bits
      "4611686018427387903",   // no kind bits, ticks past year 9999
      "-1",                    // every bit set
  };
  // The whole text must be a plain number: a space at either end, a plus sign or an exponent makes
  // it unreadable.
  for (const char* text : cases) EXPECT_EQ(decodeSysString(text), std::nullopt) << '"' << text << '"';
}

TEST(SavedTimeTest, ClaimTimeRoundTripsThroughTheStore) {
  ScopedTimeZone zone(kNewYork);
  auto store = engine::makeMemoryPreferenceStore();
  Ticks claimed = ticksFromCivil({2025, 3, 14, 9, 26, 53}) + 5897932;
  saveClaimTime(claimed, *store);
  // Bit 63 is set in the saved value, so its signed decimal form starts with a minus.
  EXPECT_EQ(store->getString("sysString").front(), '-');
  EXPECT_EQ(loadClaimTime(*store), claimed);
}

TEST(SavedTimeTest, MissingOrUnreadableClaimTimeReadsAsNow) {
  ScopedTimeZone zone(kIndia);
  auto store = engine::makeMemoryPreferenceStore();
  for (bool damaged : {false, true}) {
    if (damaged) store->setString("sysString", "yesterday");
    LogCapture log;
    // The current time can't be predicted exactly, so the result is bracketed between two clock
    // readings. A missing text is silent; only the damaged one is logged.
    Ticks before = localNow();
    Ticks read = loadClaimTime(*store);
    EXPECT_GE(read, before);
    EXPECT_LE(read, localNow());
    EXPECT_EQ(log.contains("PREFS: the saved claim time \"yesterday\""), damaged) << log.text();
  }
}

}  // namespace
