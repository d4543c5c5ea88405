// The train missions' level plans: the shipped file reads clean and ramps up over its ten levels,
// and a damaged file is mended into a line the train can always drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/log_capture.h"
#include "flows/temp_dir.h"
#include "game/train/train_levels.h"

namespace train_test {
namespace {

using namespace game;

// The shipped file is held to a progression as well as to a clean read. Length and speed may stay
// level from one plan to the next, but coins and the sum of junctions and raiders must rise
// strictly, so a level that swaps one junction for one raider fails.
TEST(TrainLevels, TheShippedLevelsReadCleanAndRampUp) {
  LogCapture log;
  const std::vector<TrainLevelPlan> plans = loadTrainLevels(BREACHLINE_DATA_DIR "/train_levels.json");
  // The capture starts before the load, so a message containing "DATA" fails the test and its text
  // is printed.
  EXPECT_FALSE(log.contains("DATA")) << log.text();
  // The size is asserted because the lines below index plans[0] and plans[1] and call back().
  ASSERT_EQ(plans.size(), 10u);
  EXPECT_TRUE(plans[0].raiders.empty() && plans[1].raiders.empty()) << "the first levels teach the junctions";
  for (size_t i = 1; i < plans.size(); ++i) {
    SCOPED_TRACE(plans[i].name);
    EXPECT_GE(plans[i].length, plans[i - 1].length);
    EXPECT_GE(plans[i].speed, plans[i - 1].speed);
    EXPECT_GT(plans[i].coins, plans[i - 1].coins);
    // Each level asks for more choices and more shooting together than the one before.
    EXPECT_GT(plans[i].junctions.size() + plans[i].raiders.size(),
              plans[i - 1].junctions.size() + plans[i - 1].raiders.size());
  }
  EXPECT_EQ(plans.back().junctions.size(), kMaxJunctions);
}

struct Mend {
  const char* what;
  // This text is spliced in after the length and a comma. The "too many" row gives length again as
  // 800 and relies on that value, since on a 300 line its junction at 240 would already be
  // refused.
  const char* level;  // the members of one level, besides its length of 300
  size_t junctions, raiders;
  const char* logged;
};

class TrainLevelsMend : public ::testing::TestWithParam<Mend> {};

TEST_P(TrainLevelsMend, BadEntriesAreLeftOutAndLogged) {
  const Mend& m = GetParam();
  TempDir dir;
  const std::string path = dir.path() + "/train_levels.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadTrainLevels opens it.
  std::ofstream(path) << R"({"levels": [{"length": 300, )" << m.level << "}]}";
  LogCapture log;
  const std::vector<TrainLevelPlan> plans = loadTrainLevels(path);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].junctions.size(), m.junctions);
  EXPECT_EQ(plans[0].raiders.size(), m.raiders);
  EXPECT_TRUE(log.contains(m.logged)) << log.text();
}

// Places are judged against the line and the entry before: on 300, a junction at 130 is dropped
// after one at 100, while steps of 80 pass in the longer row. The last row differs: only the bad
// "open" is reported and its junction stays, so the count is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainLevelsMend,
    ::testing::Values(
        Mend{"before the first prompt", R"("junctions": [{"at": 20}, {"at": 100}])", 1, 0, "junctions[0]"},
        Mend{"on the junction before", R"("junctions": [{"at": 100}, {"at": 130}])", 1, 0, "junctions[1]"},
        Mend{"in the station", R"("junctions": [{"at": 100}, {"at": 240}])", 1, 0, "junctions[1]"},
        Mend{"no place", R"("junctions": [{"open": "left"}])", 0, 0, "junctions[0].at: missing"},
        Mend{"too many",
             R"("length": 800, "junctions": [{"at": 80}, {"at": 160}, {"at": 240}, {"at": 320}, {"at": 400}, {"at": 480}])",
             kMaxJunctions, 0, "junctions[5]"},
        Mend{"a raider in the station", R"("raiders": [{"at": 100}, {"at": 290}])", 0, 1, "raiders[1].at"},
        Mend{"a track that is no side", R"("junctions": [{"at": 100, "open": "up"}])", 1, 0, "junctions[0].open"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter name, so "no place"
      // becomes "no_place". The names must also differ from row to row.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(TrainLevels, AFileThatCannotBeUsedGivesTheBuiltInLevel) {
  TempDir dir;
  const std::string notAList = dir.path() + "/levels.json";
  // This file is valid JSON with the wrong type under "levels", so it gets past parsing, unlike
  // the path that does not exist.
  std::ofstream(notAList) << R"({"levels": 7})";
  for (const std::string& path : {dir.path() + "/missing.json", notAList}) {
    SCOPED_TRACE(path);
    LogCapture log;
    const std::vector<TrainLevelPlan> plans = loadTrainLevels(path);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].junctions.size(), 1u) << "the built-in line still has its junction";
    EXPECT_FALSE(log.text().empty());
  }
}

}  // namespace
}  // namespace train_test
