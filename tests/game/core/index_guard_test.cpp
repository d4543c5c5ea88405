// Saved indices that are out of their table's range are pulled back in and reported.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log_capture.h"
#include "game/core/index_guard.h"

using namespace game;

TEST(IndexGuardTest, InRangeValuesPassQuietlyOthersClampWithAWarning) {
  struct Case {
    int value;
    size_t size;
    int expected;
  };
  const Case cases[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 3}, {-1, 4, 0}, {INT_MAX, 30, 29}, {INT_MIN, 30, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(guardIndex(c.value, c.size, "mode"), c.expected) << c.value;
    bool warned = log.contains("PREFS: saved mode index " + std::to_string(c.value));
    EXPECT_EQ(warned, c.value != c.expected) << log.text();
  }
}
