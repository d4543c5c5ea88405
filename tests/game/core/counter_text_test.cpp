// Counter labels follow the "00" numeric format, negatives included.
#include <gtest/gtest.h>

#include <climits>

#include "game/core/counter_text.h"

using namespace game;

TEST(CounterTextTest, TwoDigitFormat) {
  // The sign does not count as a digit: -5 becomes "-05". INT_MIN is included because its negation
  // does not fit in an int.
  const std::pair<int, const char*> cases[] = {
      {0, "00"},   {5, "05"},    {12, "12"},   {123, "123"},
      {-5, "-05"}, {-1, "-01"},  {-42, "-42"}, {INT_MIN, "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(twoDigits(value), text) << value;
}

// Each clock part is formatted separately, so a negative second keeps its sign after the colon.
TEST(CounterTextTest, CounterAndClockLabels) {
  EXPECT_EQ(counterText(5, 10), "05/10");
  EXPECT_EQ(counterText(0, 120), "00/120");
  EXPECT_EQ(clockText(1, 5), "01:05");
  EXPECT_EQ(clockText(0, -5), "00:-05");
}
