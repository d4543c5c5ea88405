// The daily reward panel: the day marks for each saved state and clock, a week of claims wrapping to
// day 1, the claim completed only by closing the message, at most one payment per opening, and the
// saved claim time.
#include <string>

#include "engine/core/log_capture.h"
#include "daily_reward_fixture.h"

namespace daily_test {
namespace {

constexpr int kNone = -1;

struct MarksCase {
  const char* what;
  std::optional<int> claimedDays;    // absent when not stored
  std::optional<Ticks> lastClaim;    // absent when not stored
  const char* sysStringText;         // stored as it stands when set (unreadable texts)
  int claimedUpTo;                   // days 0 .. claimedUpTo-1 show claimed
  int collectable;                   // the one day with a claim mark and a live button, or kNone
  const char* warning;               // a log line the case must produce, or ""
};

TEST_F(DailyRewardFixture, DayMarksFollowTheSavedCycleAndTheCalendarDate) {
  today = at(2026, 12, 25, 0, 5);
  const MarksCase cases[] = {
      {"fresh install", {}, {}, nullptr, 0, 0, ""},
      {"claimed yesterday, just before midnight", 3, at(2026, 12, 24, 23, 59), nullptr, 3, 3, ""},
      {"claimed earlier today", 3, at(2026, 12, 25, 0, 1), nullptr, 3, kNone, ""},
      {"clock set back a day before the claim", 3, at(2026, 12, 26, 9, 0), nullptr, 3, kNone, ""},
      {"clock set back years", 2, at(2031, 6, 1), nullptr, 2, kNone, ""},
      {"last day of the cycle", 6, at(2026, 11, 2), nullptr, 6, 6, ""},
      {"unreadable claim time", 4, {}, "yesterday", 4, 4, "unreadable"},
      {"claim time beyond the calendar", 1, {}, "-1", 1, 1, "unreadable"},
      {"empty claim time", 1, {}, "", 1, 1, ""},
      {"claimed days above the cycle", 9, at(2026, 12, 1), nullptr, 6, 6, "claimed-days index 9"},
      {"negative claimed days", -2, at(2026, 12, 1), nullptr, 0, 0, "claimed-days index -2"},
  };
  for (const MarksCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    if (c.claimedDays) keys::ClaimedDays.set(*c.claimedDays);
    if (c.lastClaim) saveClaimTime(*c.lastClaim);
    if (c.sysStringText) keys::sysString.set(c.sysStringText);
    LogCapture log;
    open();
    for (int i = 0; i < DailyRewardController::kCycleDays; ++i) {
      EXPECT_EQ(claimedMark(i), i < c.claimedUpTo) << "day " << i + 1;
      EXPECT_EQ(claimMark(i), i == c.collectable) << "day " << i + 1;
      EXPECT_EQ(day(i).interactable(), i == c.collectable) << "day " << i + 1;
    }
    if (*c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << log.text();
    }
  }
}

TEST_F(DailyRewardFixture, AWeekOfDailyClaimsPaysEveryDayOnceAndStartsAgainAtDayOne) {
  int expectedCash = 0;
  for (int n = 0; n < DailyRewardController::kCycleDays + 1; ++n) {
    const int dayIndex = n % DailyRewardController::kCycleDays;
    SCOPED_TRACE("claim " + std::to_string(n + 1));
    today = at(2026, 12, 25, 8) + n * kTicksPerDay;  // one claim a day, through the turn of the year
    open();
    ASSERT_TRUE(day(dayIndex).interactable());
    day(dayIndex).press();
    expectedCash += kDayCoins[dayIndex];
    EXPECT_EQ(keys::TotalCash.get(), expectedCash) << "coins are paid at once";
    EXPECT_TRUE(congratulations->activeSelf());
    EXPECT_EQ(keys::ClaimedDays.get(), dayIndex) << "the cycle waits for the message to close";
    EXPECT_EQ(coinLabel(), std::to_string(expectedCash - kDayCoins[dayIndex])) << "labels wait for the close";

    pressOK();
    EXPECT_EQ(keys::ClaimedDays.get(), (dayIndex + 1) % 7) << "the seventh claim stores 0, never 7";
    EXPECT_EQ(keys::sysString.getOr(""), encodeSysString(today));
    EXPECT_FALSE(congratulations->activeSelf());
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_TRUE(mainMenuPanel->activeSelf());
    EXPECT_EQ(coinLabel(), std::to_string(expectedCash));
  }
  EXPECT_EQ(keys::ClaimedDays.get(), 1);
}

// Presses that reach the paid day again before the menu reopens, by the button or straight by code.
TEST_F(DailyRewardFixture, OneOpeningPaysOneClaimHoweverOftenItIsPressed) {
  keys::ClaimedDays.set(2);
  open();
  day(2).press();
  day(2).press();
  panel().RewardAddBtnAction(kDayCoins[2]);
  EXPECT_EQ(keys::TotalCash.get(), kDayCoins[2]);
  EXPECT_FALSE(day(2).interactable());
  EXPECT_TRUE(claimMark(2)) << "the marks stay until the menu reopens";

  pressOK();
  panel().OK();
  panel().RewardAddBtnAction(kDayCoins[3]);
  EXPECT_EQ(keys::ClaimedDays.get(), 3) << "a second close does not advance the cycle again";
  EXPECT_EQ(keys::TotalCash.get(), kDayCoins[2]);

  open();  // the same day: nothing more to collect
  EXPECT_FALSE(claimMark(3));
  panel().RewardAddBtnAction(kDayCoins[3]);
  panel().OK();
  EXPECT_EQ(keys::TotalCash.get(), kDayCoins[2]);
  EXPECT_EQ(keys::ClaimedDays.get(), 3);
}

TEST_F(DailyRewardFixture, ClosingWithoutAClaimChangesNothing) {
  keys::ClaimedDays.set(5);
  open();
  panel().OK();
  EXPECT_EQ(keys::ClaimedDays.get(), 5);
  EXPECT_FALSE(engine.prefs().hasKey(keys::sysString.name));
  EXPECT_TRUE(panelObject->activeSelf());
}

TEST_F(DailyRewardFixture, LeavingBeforeTheMessageClosesOffersTheSameDayAgain) {
  keys::ClaimedDays.set(4);
  saveClaimTime(at(2026, 12, 20));
  const std::string claimTime = keys::sysString.getOr("");
  open();
  day(4).press();
  open();  // the app closed with the message still up
  EXPECT_EQ(keys::ClaimedDays.get(), 4);
  EXPECT_EQ(keys::sysString.getOr(""), claimTime);
  EXPECT_TRUE(day(4).interactable());
  EXPECT_TRUE(claimMark(4));
}

// The claim time keeps the one saved format: a fixed text for a known moment, read back unchanged.
TEST_F(DailyRewardFixture, TheClaimTimeIsSavedInTheSharedFormat) {
  today = at(2024, 1, 1, 0, 0);
  open();
  day(0).press();
  pressOK();
  EXPECT_EQ(keys::sysString.getOr(""), "-8584975396854775808");
  EXPECT_EQ(loadClaimTime(), today);
}

}  // namespace
}  // namespace daily_test
