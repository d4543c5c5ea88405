// Winning a secondary level pays that level's coins into "Coins" and opens the next level: "Levels"
// rises to at least the won level + 1 and never falls. A stored level outside the table pays the
// nearest level's coins instead of reading past the table.
#include "game/train/coins_win.h"

#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/log_capture.h"
#include "objectives_fixture.h"

namespace train_test {
namespace {

TEST_F(TrainFixture, RewardWinPaysTheLevelsCoinsAndOpensTheNextLevel) {
  struct Case {
    const char* what;
    std::optional<int> levelNo;
    int coins, levels;  // before
    int coinsAfter, levelsAfter;
  };
  const Case cases[] = {
      {"fresh install, level absent", std::nullopt, 0, 0, 100, 1},
      {"the newest open level", 2, 50, 2, 350, 3},
      {"an earlier level keeps later ones open", 0, 0, 5, 100, 5},
      {"stored past the table", 7, 0, 1, 300, 3},
      {"stored negative", -4, 10, 0, 110, 1},
      {"a damaged coin count at the end of the range", 0, INT_MAX - 5, 0, INT_MAX, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    storeLevel(c.levelNo);
    keys::Coins.set(c.coins);
    keys::Levels.set(c.levels);
    CoinsWin& win = engine.createObject("CoinsWin").addComponent<CoinsWin>();
    win.Level_Coins = {100, 200, 300};
    engine.runFrame(kFrame);
    ASSERT_EQ(CoinsWin::instance.get(), &win);
    CoinsWin::instance->RewardWin();
    EXPECT_EQ(keys::Coins.get(), c.coinsAfter);
    EXPECT_EQ(keys::Levels.get(), c.levelsAfter);
  }
}

TEST_F(TrainFixture, RewardWinWithNoCoinTablePaysNothing) {
  keys::Level_No.set(1);
  CoinsWin& win = engine.createObject("CoinsWin").addComponent<CoinsWin>();
  engine.runFrame(kFrame);
  LogCapture log;
  win.RewardWin();
  EXPECT_FALSE(engine.prefs().hasKey(keys::Coins.name));
  EXPECT_FALSE(engine.prefs().hasKey(keys::Levels.name));
  EXPECT_TRUE(log.contains("CoinsWin level has no entries")) << log.text();
}

}  // namespace
}  // namespace train_test
