// The per-level tables: the shipped file ramps sensibly and loads without a word; bad files and bad
// entries are reported with file, field and problem, and replaced by the built-in values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log_capture.h"
#include "flows/temp_dir.h"
#include "game/scenes/level_tables.h"

namespace {

using game::LevelTables;

// Any problem the loader finds is logged with a "DATA:" prefix, so a log without it means every
// entry was read from the shipped file and no built-in value stood in.
TEST(LevelTables, ShippedTablesRampAndLoadCleanly) {
  LogCapture log;
  const LevelTables t = game::loadLevelTables(game::levelTablesPath());
  EXPECT_FALSE(log.contains("DATA:")) << log.text();
  ASSERT_EQ(t.enemies.size(), 30u);
  ASSERT_EQ(t.headShots.size(), 30u);
  ASSERT_EQ(t.times.size(), 30u);
  EXPECT_EQ(t.enemies.front(), 3);
  EXPECT_EQ(t.enemies.back(), 20);
  EXPECT_EQ(t.headShots.front(), 1);
  EXPECT_EQ(t.headShots.back(), 8);
  EXPECT_EQ(t.times.front(), 90.0f);
  EXPECT_EQ(t.times.back(), 240.0f);
  // Enemies and head shots may stay level from one entry to the next: 3 to 20 enemies is a rise of
  // 17 over 29 steps, so whole numbers must repeat. Times are floats and have to grow at every
  // step.
  for (size_t i = 1; i < 30; ++i) {
    EXPECT_GE(t.enemies[i], t.enemies[i - 1]) << "level " << i;
    EXPECT_GE(t.headShots[i], t.headShots[i - 1]) << "level " << i;
    EXPECT_GT(t.times[i], t.times[i - 1]) << "level " << i;
  }
  // A head-shot target above the enemy count is one of the bad entries in the test below, so the
  // shipped file must not hold one.
  for (size_t i = 0; i < 30; ++i) EXPECT_LE(t.headShots[i], t.enemies[i]) << "level " << i;
  const LevelTables builtIn = game::defaultLevelTables();
  EXPECT_EQ(builtIn.enemies, t.enemies) << "the file and the fallback ramp agree";
  EXPECT_EQ(builtIn.headShots, t.headShots);
  EXPECT_EQ(builtIn.times, t.times);
}

// One broken file and the values expected at a single level afterwards. Levels count from 0, so 29
// is the last entry.
struct BadCase {
  const char* what;
  std::string json;      // file contents; empty: no file at all
  std::string message;   // part of the warning
  int level;             // an entry to check
  int enemies, headShots;
  float time;
};

std::string tables(const std::string& enemies, const std::string& headShots, const std::string& times) {
  return R"({"LevelEnemies": )" + enemies + R"(, "LevelHeadShotsCount": )" + headShots + R"(, "LevelTime": )" +
         times + "}";
}

// Builds a JSON array of `count` copies of `value`, with `special` at index `at`: list(3, "5", 1,
// "0") gives [5, 0, 5]. The default -1 matches no index, so every entry is `value`.
std::string list(int count, const std::string& value, int at = -1, const std::string& special = "") {
  std::string s = "[";
  for (int i = 0; i < count; ++i) s += (i ? ", " : "") + (i == at ? special : value);
  return s + "]";
}

TEST(LevelTables, BadDataIsReportedAndReplacedByTheBuiltInRamp) {
  const LevelTables builtIn = game::defaultLevelTables();
  // Known values for the tables a case leaves intact. Finding 5, 1 or 100 in a result shows that a
  // fault in one table did not throw away the other two.
  const std::string fives = list(30, "5"), ones = list(30, "1"), times = list(30, "100");
  const std::vector<BadCase> cases = {
      {"no file", "", "cannot read the file", 29, 20, 8, 240.0f},
      {"not JSON", "{\"LevelEnemies\": [3, 4", "not valid JSON", 0, 3, 1, 90.0f},
      {"not an object", "[1, 2, 3]", "(top): expected an object", 0, 3, 1, 90.0f},
      {"missing table", R"({"LevelEnemies": )" + fives + R"(, "LevelTime": )" + times + "}",
       "LevelHeadShotsCount: missing", 4, 5, builtIn.headShots[4], 100.0f},
      {"text entry", tables(list(30, "5", 4, "\"many\""), ones, times), "LevelEnemies[4]: expected a whole number", 4,
       builtIn.enemies[4], 1, 100.0f},
      {"no enemies", tables(list(30, "5", 7, "0"), ones, times), "LevelEnemies[7]", 7, builtIn.enemies[7], 1, 100.0f},
      {"target above the enemies", tables(fives, list(30, "1", 2, "9"), times), "LevelHeadShotsCount[2]", 2, 5,
       builtIn.headShots[2], 100.0f},
      {"negative time", tables(fives, ones, list(30, "100", 3, "-5")), "LevelTime[3]: expected a number", 3, 5, 1,
       builtIn.times[3]},
      {"short table", tables(list(12, "5"), ones, times), "LevelEnemies: has 12 entries, 30 needed", 20,
       builtIn.enemies[20], 1, 100.0f},
  };
  TempDir dir;
  for (const BadCase& c : cases) {
    const std::string path = dir.path() + "/levels.json";
    // Clears the previous case's file, so that an empty `json` really means no file, wherever that
    // case stands in the list.
    std::filesystem::remove(path);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens it.
    if (!c.json.empty()) std::ofstream(path) << c.json;
    LogCapture log;
    const LevelTables t = game::loadLevelTables(path);
    EXPECT_TRUE(log.contains(path)) << c.what << ": the warning names the file\n" << log.text();
    EXPECT_TRUE(log.contains(c.message)) << c.what << "\n" << log.text();
    // The sizes are asserted, not just expected, because the checks below index up to 29 and would
    // read past a shorter table.
    ASSERT_EQ(t.enemies.size(), 30u) << c.what;
    ASSERT_EQ(t.headShots.size(), 30u) << c.what;
    ASSERT_EQ(t.times.size(), 30u) << c.what;
    EXPECT_EQ(t.enemies[c.level], c.enemies) << c.what;
    EXPECT_EQ(t.headShots[c.level], c.headShots) << c.what;
    EXPECT_EQ(t.times[c.level], c.time) << c.what;
  }
}

}  // namespace
