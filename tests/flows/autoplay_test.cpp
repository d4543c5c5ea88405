// The autoplay bot on its own, headless, as `breachline --autoplay` runs it: from a plain start it
// taps PLAY, wins level 1 of each map through the input layer, claims the offered gun and goes on,
// and writes its report.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "flows/temp_dir.h"
#include "game/core/game_app.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"

namespace {

TEST(Autoplay, FromAPlainStartTheBotWinsLevelOneOfEveryMapAndReportsIt) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    SCOPED_TRACE(game::kModeTitles[mode]);
    TempDir dir;
    game::AppOptions o;
    o.headless = true;
    o.frames = 4000;  // 80 s of play
    o.userDir = dir.path();
    o.autoplay = true;
    o.autoplayReport = dir.path() + "/bot.json";
    game::GameApp app(o);
    game::keys::ModeSelected.set(mode, app.engine().prefs());
    ASSERT_EQ(app.run(), game::kExitOk) << app.error();

    std::ifstream in(o.autoplayReport);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_GE(report["levelsWon"].get<int>(), 1);
    EXPECT_EQ(report["levelsLost"].get<int>(), 0);
    EXPECT_GE(report["kills"].get<int>(), 3);
    EXPECT_GE(game::keys::LevelNo.get(app.engine().prefs()), 1) << "the bot went on to the next level";
    EXPECT_EQ(game::keys::GunUnlocked.get(1, app.engine().prefs()), 1) << "and claimed the offered gun";
  }
}

}  // namespace
